#pragma once
#include <string_view>

namespace platform
{
// True when the signature (64 raw bytes) is a valid Ed25519 signature of the message under
// the public key (32 raw bytes). Any other size, a bad key or a failure of the crypto
// library gives false.
bool VerifyEd25519Signature(std::string_view publicKey, std::string_view message,
                            std::string_view signature);
} // namespace platform
