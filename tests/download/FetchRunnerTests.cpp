// The fetch runner against a loopback server: each job's bodies in order within shared transfers,
// a stop that aborts at once, a drain, a job stopped alone, and the overall time limit.
#include "download/Download.h"
#include "download/FetchRunner.h"
#include "support/LoopbackServer.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <unistd.h>

using namespace karvo;
using namespace karvo::test;

namespace {

using R = LoopbackResponse;

R Trickle(std::string body, int pauseMs)
{
    R answer = R::Body(std::move(body));
    answer.trickleMs = pauseMs;
    return answer;
}

class FetchRunnerTest : public ::testing::Test
{
protected:
    std::vector<FetchRequest> requests(const std::vector<std::string>& paths) const
    {
        std::vector<FetchRequest> list;
        for (const std::string& path : paths) {
            list.push_back({m_server.baseUrl() + path});
        }
        return list;
    }
    // Waits up to 3 s for the server to see every connection closed.
    bool serverLetGo() const
    {
        QElapsedTimer clock;
        clock.start();
        while (m_server.openConnections() > 0 && clock.elapsed() < 3000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return m_server.openConnections() == 0;
    }

    LoopbackServer m_server;
};

} // namespace

TEST_F(FetchRunnerTest, EachJobIsDeliveredInOrderWithinTheSharedTransfers)
{
    // The first of each job trickles, so later ones arrive first; a 404 is delivered with its status.
    m_server.set("/a0", Trickle("slow a", 20));
    m_server.set("/b0", Trickle("slow b", 20));
    for (const char* path : {"/a1", "/a2", "/a3", "/a4", "/b1", "/b2", "/c0"}) {
        m_server.set(path, R::Body(std::string("body ") + path));
    }
    FetchRunner runner(3);
    std::map<char, std::vector<std::string>> byJob;
    auto record = [&byJob](char job) {
        return [&byJob, job](std::size_t index, FetchedBody body) {
            byJob[job].push_back(std::to_string(index) + ":" + body.body + ":" + std::to_string(body.status));
        };
    };
    runner.add(requests({"/a0", "/a1", "/a2", "/a3", "/a4"}), record('a'));
    runner.add(requests({"/b0", "/b1", "/b2", "/missing"}), [&](std::size_t index, FetchedBody body) {
        record('b')(index, std::move(body));
        // A job added by a delivery runs in the same run.
        if (index == 0) {
            runner.add(requests({"/c0"}), record('c'));
        }
    });
    int polls = 0;
    EXPECT_TRUE(runner.run([&polls] {
        ++polls;
        return false;
    }));
    EXPECT_EQ(byJob['a'],
              (std::vector<std::string>{"0:slow a:200", "1:body /a1:200", "2:body /a2:200", "3:body /a3:200",
                                        "4:body /a4:200"}));
    EXPECT_EQ(byJob['b'], (std::vector<std::string>{"0:slow b:200", "1:body /b1:200", "2:body /b2:200", "3::404"}));
    EXPECT_EQ(byJob['c'], (std::vector<std::string>{"0:body /c0:200"}));
    EXPECT_LE(m_server.mostOpenConnections(), 3);
    EXPECT_GT(polls, 0);
}

TEST_F(FetchRunnerTest, StopAbortsDrippingTransfersAtOnce)
{
    // Three bodies that would take minutes; the user stops after a quarter of a second.
    for (const char* path : {"/d1", "/d2", "/d3"}) {
        m_server.set(path, Trickle(std::string(100000, 'x'), 50));
    }
    FetchRunner runner;
    int delivered = 0;
    runner.add(requests({"/d1", "/d2", "/d3"}), [&delivered](std::size_t, FetchedBody) { ++delivered; });
    QElapsedTimer clock;
    clock.start();
    qint64 stoppedAt = 0;
    const bool whole = runner.run([&] {
        if (clock.elapsed() < 250) {
            return false;
        }
        stoppedAt = clock.elapsed();
        return true;
    });
    const qint64 latency = clock.elapsed() - stoppedAt;
    EXPECT_FALSE(whole);
    EXPECT_EQ(delivered, 0);
    // The drips would take five minutes; an abort takes milliseconds. The bound is only far from
    // both, for a machine loaded by the sanitizers and the other tests.
    EXPECT_LT(latency, 10000) << latency << " ms";
    EXPECT_TRUE(serverLetGo());
}

TEST_F(FetchRunnerTest, OverallLimitEndsADripAboveTheSpeedFloor)
{
    // 16 bytes every 10 ms is 1.6 KB a second, above a 100-byte floor: only the overall limit ends
    // it. (libcurl measures the speed once a second, so a floor over a single second may fire early.)
    DownloadLimits limits;
    limits.stallSeconds = 3;
    limits.lowSpeedBytes = 100;
    limits.totalMs = 1500;
    m_server.set("/drip", Trickle(std::string(1 << 20, 'x'), 10));
    FetchRunner runner(kTransfersAtOnce, limits);
    FetchedBody result;
    runner.add(requests({"/drip"}), [&result](std::size_t, FetchedBody body) { result = std::move(body); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(runner.run({}));
    EXPECT_EQ(result.failure, FetchFailure::TimedOut);
    EXPECT_TRUE(result.body.empty());
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(serverLetGo());

    // The update names the limit and keeps nothing.
    EXPECT_EQ(NamedFailureText(result, "http://h/drip", "", limits),
              "Η λήψη σταμάτησε, γιατί δεν τελείωσε μέσα σε 2 δευτερόλεπτα. Δεν κρατήθηκε τίποτα: http://h/drip");
}

TEST_F(FetchRunnerTest, DrainLetsTheTransfersUnderWayEndAndStartsNoMore)
{
    // Each answer takes 50 ms; the drain comes with the first body, when the place it freed has
    // already gone to /d4: four more are under way and arrive, nothing after them starts.
    for (int i = 0; i < 8; ++i) {
        m_server.set("/d" + std::to_string(i), R::Body("day " + std::to_string(i)));
    }
    m_server.setDelay(std::chrono::milliseconds(50));
    FetchRunner runner(4);
    std::vector<std::string> seen;
    runner.add(requests({"/d0", "/d1", "/d2", "/d3", "/d4", "/d5", "/d6", "/d7"}), [&](std::size_t, FetchedBody body) {
        seen.push_back(body.body);
        runner.drain();
    });
    EXPECT_FALSE(runner.run({}));
    EXPECT_EQ(seen, (std::vector<std::string>{"day 0", "day 1", "day 2", "day 3", "day 4"}));
    EXPECT_EQ(m_server.requests().size(), 5u);

    // Drained from poll before anything was delivered: what started still arrives whole.
    FetchRunner polled(2);
    seen.clear();
    polled.add(requests({"/d4", "/d5", "/d6"}), [&](std::size_t, FetchedBody body) { seen.push_back(body.body); });
    EXPECT_FALSE(polled.run([&] {
        polled.drain();
        return false;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"day 4", "day 5"}));
}

TEST_F(FetchRunnerTest, AStoppedJobEndsWhileTheOthersGoOn)
{
    m_server.set("/slow", Trickle(std::string(400, 's'), 1000)); // 25 pieces a second apart
    for (const char* path : {"/a0", "/a1", "/b0", "/b1", "/b2"}) {
        m_server.set(path, R::Body(path));
    }
    FetchRunner runner(4);
    std::vector<std::string> seen;
    std::size_t first = 0;
    first = runner.add(requests({"/a0", "/slow", "/a1"}), [&](std::size_t index, FetchedBody body) {
        seen.push_back("a" + std::to_string(index) + body.body);
        runner.stopJob(first);
    });
    runner.add(requests({"/b0", "/b1", "/b2"}),
               [&](std::size_t index, FetchedBody body) { seen.push_back("b" + std::to_string(index) + body.body); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(runner.run({}));
    // The trickle (25 seconds) was aborted, not waited for; the bound is far from both.
    EXPECT_LT(clock.elapsed(), 10000);
    std::sort(seen.begin(), seen.end()); // the jobs' bodies interleave as they arrive
    EXPECT_EQ(seen, (std::vector<std::string>{"a0/a0", "b0/b0", "b1/b1", "b2/b2"}));
    EXPECT_TRUE(serverLetGo());
}

TEST_F(FetchRunnerTest, EachFailureIsNamedWithItsHostAndCause)
{
    // A loop of redirects, TLS spoken to a plain port, a body cut off, a refused connection and a
    // body past a request's own limit: one fetch each, the Greek cause naming the host.
    m_server.set("/loop", {"", 302, "/loop"});
    m_server.set("/cut", R::Body(std::string(5000, 'x'), 200, 100));
    m_server.set("/big", R::Body(std::string(3 << 20, 'x')));
    const std::string host = m_server.baseUrl().substr(7); // "127.0.0.1:<port>"
    const std::string refused = "127.0.0.1:" + std::to_string(LoopbackServer::RefusedPort());
    // A plain HTTP server answers a TLS greeting at once, in plain text, as a web server does.
    const int plain = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(plain, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(plain, 1) + ::getsockname(plain, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::thread answer([plain] {
        const int client = ::accept(plain, nullptr, nullptr);
        const std::string reply = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
        if (client >= 0) {
            (void)!::write(client, reply.data(), reply.size());
            ::shutdown(client, SHUT_WR);
            char sink[512];
            while (::read(client, sink, sizeof sink) > 0) { }
            ::close(client);
        }
    });
    const std::string tlsHost = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    std::vector<FetchRequest> list = requests({"/loop", "/cut", "/big"});
    list.push_back({"https://" + tlsHost + "/any"});
    list.push_back({"http://" + refused + "/any"});
    list[2].maxBodyBytes = 1 << 20;
    std::vector<std::string> causes(list.size());
    FetchRunner runner;
    runner.add(list, [&](std::size_t index, FetchedBody body) {
        causes[index] = TransferFailureText(body, HostOf(list[index].url), DownloadLimits{});
    });
    ASSERT_TRUE(runner.run({}));
    answer.join();
    ::close(plain);
    EXPECT_EQ(causes[0], "ο διακομιστής " + host + " έστειλε πάρα πολλές ανακατευθύνσεις");
    EXPECT_EQ(causes[1], "ο διακομιστής " + host + " διέκοψε τη σύνδεση");
    EXPECT_EQ(causes[2],
              "ο διακομιστής " + host + " έστειλε περισσότερα από 1 MB, περισσότερα από όσα δέχεται το πρόγραμμα");
    EXPECT_EQ(causes[3], "η ασφαλής σύνδεση (TLS) με τον διακομιστή " + tlsHost + " απέτυχε");
    EXPECT_EQ(causes[4], "ο διακομιστής " + refused + " αρνήθηκε τη σύνδεση ή δεν είναι προσβάσιμος");
    EXPECT_EQ(HostOf("https://user:secret@example.org:8443/path?q"), "example.org:8443");
}
