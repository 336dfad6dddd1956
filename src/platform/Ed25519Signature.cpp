/*
 * Checks the two sizes, wraps the raw key bytes in an OpenSSL key object and verifies the whole
 * message in one call. Both OpenSSL objects are owned by unique_ptr, so each early return frees
 * them.
 */
#include "platform/Ed25519Signature.h"

#include <openssl/evp.h>

#include <memory>

namespace platform
{
bool VerifyEd25519Signature(std::string_view publicKey, std::string_view message,
                            std::string_view signature)
{
    if (publicKey.size() != 32 || signature.size() != 64)
    {
        return false;
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.data()),
                                    publicKey.size()),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 does its own hashing and OpenSSL accepts no
    // separate digest for it.
    if (!key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    {
        return false;
    }
    // Only 1 means a match; 0 and negative error results both become false.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}
} // namespace platform
