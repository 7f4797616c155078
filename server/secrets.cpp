/*
 * Turns secrets into lookup keys and makes random tokens and identifiers, all as lower-case
 * hexadecimal text. Keys are deterministic, so the same secret leads to the same stored row, while
 * tokens and identifiers are drawn anew on each call.
 */
#include "server/secrets.hpp"

#include <array>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <stdexcept>

namespace brindlemark::server {
namespace {

// Writes the high half of a byte first and keeps leading zeros, so 0x0A becomes "0a" and the
// length is exactly twice the size.
std::string hex(const unsigned char* data, size_t size) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text += DIGITS[data[i] >> 4];
        text += DIGITS[data[i] & 0xF];
    }
    return text;
}

}  // namespace

std::string Secrets::Key(std::string_view secret) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest.data());
    return hex(digest.data(), digest.size());
}

std::string Secrets::NewToken() {
    std::array<unsigned char, 32> bytes{};
    // RAND_bytes reports success only with 1; throwing otherwise keeps the zero-filled buffer from
    // being handed out as a token.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no cryptographic random source for session tokens");
    }
    return hex(bytes.data(), bytes.size());
}

std::string Secrets::NewId() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no cryptographic random source for identifiers");
    }
    // These two lines set the version and variant bits: 0xF3 becomes 0x43 in byte 6, and 0xFF
    // becomes 0xBF in byte 8. The other 122 bits stay random.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    const std::string digits = hex(bytes.data(), bytes.size());
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
           "-" + digits.substr(20);
}

}  // namespace brindlemark::server
