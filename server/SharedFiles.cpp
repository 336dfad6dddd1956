#include "SharedFiles.h"

#include <utility>

namespace vserver
{
SharedFiles::SharedFiles(std::size_t maxBytes)
    : maxBytes_(maxBytes), state_(std::make_shared<State>())
{
}

SharedFiles::~SharedFiles() = default;

SharedFiles::Copy::Copy(std::string loaded, const std::shared_ptr<State>& state)
    : bytes(std::move(loaded)), owner(state)
{
}

SharedFiles::Copy::~Copy()
{
    if (const auto state = owner.lock())
    {
        std::lock_guard lock(state->mutex);
        state->held -= bytes.size();
    }
}

SharedFiles::Found SharedFiles::Get(const std::string& key,
                                    const std::function<std::optional<std::string>()>& load)
{
    const auto shared = [&]() -> Bytes
    {
        std::lock_guard lock(state_->mutex);
        const auto found = state_->copies.find(key);
        return found == state_->copies.end() ? nullptr : found->second.lock();
    };
    if (Bytes bytes = shared())
    {
        return {std::move(bytes), false};
    }
    std::lock_guard loading(loadMutex_);
    // Another answer may have read the file meanwhile.
    if (Bytes bytes = shared())
    {
        return {std::move(bytes), false};
    }
    std::optional<std::string> loaded = load();
    if (!loaded)
    {
        return {};
    }
    std::lock_guard lock(state_->mutex);
    const std::size_t size = loaded->size();
    if (state_->held + size > maxBytes_)
    {
        return {nullptr, true};
    }
    state_->held += size;
    const auto copy = std::make_shared<Copy>(std::move(*loaded), state_);
    Bytes bytes(copy, &copy->bytes);
    state_->copies[key] = bytes;
    // Keys of copies let go are dropped now and then, so the map stays as small as the copies.
    if (state_->copies.size() > 64 && state_->copies.size() % 64 == 0)
    {
        std::erase_if(state_->copies, [](const auto& entry) { return entry.second.expired(); });
    }
    return {std::move(bytes), false};
}

void SharedFiles::Forget(const std::string& key)
{
    std::lock_guard lock(state_->mutex);
    state_->copies.erase(key);
}

std::size_t SharedFiles::HeldBytes() const
{
    std::lock_guard lock(state_->mutex);
    return state_->held;
}
} // namespace vserver
