#pragma once
#include <cstddef>
#include <string>

namespace testsupport
{
// A plain TCP connection to a loopback server, for tests that must speak HTTP the way a
// hostile or broken client would: slowly, half-way, from another loopback address, or with
// lengths no real client sends. Closed by the destructor.
class RawConnection
{
public:
    // Connects to 127.0.0.1:port, from the given loopback source address when not empty, with
    // the given receive buffer in bytes when not 0 (a client that reads little).
    explicit RawConnection(int port, const std::string& sourceAddress = {}, int receiveBuffer = 0);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // False when the peer has closed or the bytes could not all be written.
    bool Send(const std::string& bytes);
    // Reads until the peer closes, a whole answer (head and the body its length announces)
    // is in, or waitMs pass without a byte. Returns what came.
    std::string ReadAnswer(int waitMs);
    // Reads at most `most` bytes of what has come, waiting at most waitMs for the first; empty
    // once the peer has closed or when nothing came.
    std::string ReadSome(std::size_t most, int waitMs);
    // True once bytes have come that are not read yet (nothing is read), waiting at most waitMs.
    bool WaitForBytes(int waitMs);
    // True once the peer has closed its side (a read returns end of stream or an error),
    // waiting at most waitMs.
    bool WaitForClose(int waitMs);

    // One whole request on a fresh connection: the whole answer, head and body, or empty when
    // none came.
    static std::string Fetch(int port, const std::string& target,
                             const std::string& sourceAddress = {});
    // The same request: the answer's body, or empty when none came.
    static std::string Get(int port, const std::string& target,
                           const std::string& sourceAddress = {});
    static int Status(const std::string& answer);
    static std::string Body(const std::string& answer);

private:
    int fd_ = -1;
};
} // namespace testsupport
