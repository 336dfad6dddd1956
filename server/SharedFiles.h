#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace vserver
{
// The files being sent (challenge files, thumbnails, patches): one copy of each in memory,
// shared by every answer that sends it and let go with the last of them, and a cap on the
// bytes all those copies hold. An answer a client never reads is held until the connection's
// time runs out; without sharing, a few thousand of them for one large file would each hold a
// copy of it.
class SharedFiles
{
public:
    using Bytes = std::shared_ptr<const std::string>;

    explicit SharedFiles(std::size_t maxBytes);
    ~SharedFiles();
    SharedFiles(const SharedFiles&) = delete;
    SharedFiles& operator=(const SharedFiles&) = delete;

    struct Found
    {
        Bytes bytes;       // null when there is no such file, or when busy
        bool busy = false; // the file would take the copies past the cap: none is made
    };
    // The file under the key: the copy answers already hold, or one made from what `load`
    // gives (nothing when there is no such file).
    Found Get(const std::string& key, const std::function<std::optional<std::string>()>& load);
    // The file under the key has changed: answers made from now on read it anew.
    void Forget(const std::string& key);
    // The bytes held by all the copies.
    std::size_t HeldBytes() const;

private:
    // Kept by every copy too, so a copy let go after this object still finds it.
    struct State
    {
        mutable std::mutex mutex;
        std::size_t held = 0;
        std::unordered_map<std::string, std::weak_ptr<const std::string>> copies;
    };
    // One copy; it gives its bytes back to the count when the last answer lets it go.
    struct Copy
    {
        Copy(std::string loaded, const std::shared_ptr<State>& state);
        ~Copy();
        Copy(const Copy&) = delete;
        Copy& operator=(const Copy&) = delete;
        std::string bytes;
        std::weak_ptr<State> owner;
    };

    std::size_t maxBytes_;
    // Files are read one at a time, so answers asked for at once read a file once.
    std::mutex loadMutex_;
    std::shared_ptr<State> state_;
};
} // namespace vserver
