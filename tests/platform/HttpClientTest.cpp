/*
 * Runs the address parser, the server path check and an unopened client through good and bad
 * input, with no server needed to answer. The first two tests walk tables of cases through free
 * functions, and the last asks a client object for a request too early.
 */
#include <gtest/gtest.h>

#include "platform/HttpClient.h"

namespace
{
TEST(HttpClientTest, ServerAddressesAreParsedStrictly)
{
    struct Case
    {
        std::string text;
        bool valid;
        std::string scheme, host;
        int port;
    };
    // Refused rows carry filler for scheme, host and port, which are compared only when parsing
    // gave a value. Accepted rows pin the defaults: a missing port becomes 80 for http and 443 for
    // https, and the scheme comes back in lower case while the host keeps its spelling.
    const Case cases[] = {
        {"http://127.0.0.1:8080", true, "http", "127.0.0.1", 8080},
        {"http://veltrane.example.org", true, "http", "veltrane.example.org", 80},
        {"HTTPS://Example.org/", true, "https", "Example.org", 443},
        {"http://[::1]:81", true, "http", "[::1]", 81},
        {"ftp://example.org", false, "", "", 0},
        {"example.org:80", false, "", "", 0},
        {"http://", false, "", "", 0},
        {"http://host:0", false, "", "", 0},
        {"http://host:70000", false, "", "", 0},
        {"http://host:80x", false, "", "", 0},
        {"http://user@host", false, "", "", 0},
        {"http://host/path", false, "", "", 0},
        {"http://ho st", false, "", "", 0},
    };
    for (const Case& c : cases)
    {
        auto server = platform::ParseServerAddress(c.text);
        ASSERT_EQ(server.has_value(), c.valid) << c.text;
        if (server)
        {
            EXPECT_EQ(server->scheme, c.scheme) << c.text;
            EXPECT_EQ(server->host, c.host) << c.text;
            EXPECT_EQ(server->port, c.port) << c.text;
        }
    }
}

TEST(HttpClientTest, OnlyPathsThatStayOnTheServerAreSafe)
{
    struct Case
    {
        std::string path;
        bool safe;
    };
    // The row with a zero byte passes its length, 3, because a plain literal would end there and
    // test only "a".
    const Case cases[] = {
        {"veltrane/server/getlist.php?&username=a%20b&id=12", true},
        {"/veltrane/file.txt", true},
        {"", true},
        {"http://elsewhere/x", false},
        {"veltrane/x.php?u=http://elsewhere", false},
        {"//elsewhere/x", false},
        {"a b", false},
        {"a\r\nHost: elsewhere", false},
        {std::string("a\0b", 3), false},
        {"a\\b", false},
        {"a\tb", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(platform::IsSafeServerPath(c.path), c.safe) << c.path;
    }
}

TEST(HttpClientTest, RequestsBeforeOpenAreRefused)
{
    platform::HttpClient client;
    client.SetServer({"http", "127.0.0.1", 9});
    // A server is set but the client was never opened, so the refusal shows in the outcome and the
    // status stays 0.
    auto result = client.Get("x", nullptr, nullptr);
    EXPECT_EQ(result.outcome, platform::HttpOutcome::BadRequest);
    EXPECT_EQ(result.status, 0);
}
} // namespace
