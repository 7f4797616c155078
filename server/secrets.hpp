#pragma once

#include <string>
#include <string_view>

namespace brindlemark::server {

/// The service's handling of secret values (device ids, session tokens): they are stored only as keys derived
/// from them and never written to a log.
class Secrets {
public:
    /// The store key of a secret: its SHA-256 digest in lower-case hexadecimal (64 characters).
    static std::string Key(std::string_view secret);
    /// A fresh session token: 32 bytes from the system's cryptographic random source, in hexadecimal. Throws
    /// std::runtime_error when the source fails.
    static std::string NewToken();
    /// A fresh random identifier in the 36-character GUID form (version 4), from the same source; safe to call
    /// from any thread.
    static std::string NewId();
};

}  // namespace brindlemark::server
