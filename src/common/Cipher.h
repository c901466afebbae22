#pragma once
// The cipher of the connection-profile fields: Blowfish (16 rounds, standard tables) under the
// installation's key phrase, each 8-byte block on its own, the two 32-bit halves of a block
// taken little-endian. The clear text is framed as a 4-byte little-endian length, the text's
// bytes and zero bytes to a multiple of 8. Files already written depend on these exact bytes.

#include <QByteArray>
#include <stdexcept>

class StreamReadError : public std::runtime_error {
public:
  StreamReadError() : std::runtime_error("Stream read error") {}
};

// key: the installation's key phrase (its bytes are the key).
QByteArray EncryptString(const QByteArray& clear, const QByteArray& key);
// Throws StreamReadError when the cipher text is empty or shorter than its framing says.
QByteArray DecryptString(const QByteArray& cipher, const QByteArray& key);
