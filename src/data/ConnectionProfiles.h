#pragma once
// The connection profiles of the workstation: ten fixed records of 525 bytes in "Lumarin.ini"
// (no header), each text field a length byte and the Blowfish cipher text of the clear text.

#include <QByteArray>
#include <QString>
#include <array>

struct TConnectionProfile {
  QString ProfileName;
  QString Database;
  QString UserName;
  QString Password;
  QString Server;
  bool operator==(const TConnectionProfile&) const = default;
};

constexpr int ProfileCount = 10;
constexpr int ProfileRecordSize = 525;
constexpr int ProfileFieldCapacity = 80;  // bytes of cipher text
constexpr int ProfileServerCapacity = 200;
constexpr int ProfileTextLimit = 76;  // bytes of clear text that fit a field
constexpr int ProfileServerTextLimit = 196;

using TConnectionProfiles = std::array<TConnectionProfile, ProfileCount>;

// Slot 0 is the profile in use; the connection window moves the chosen one there.
extern TConnectionProfiles ConnectionProfiles;

QString ProfileFileName();

// The file image of ten profiles. A text longer than its field allows is cut at a whole
// character first, so the file only ever holds cipher texts that fit.
QByteArray EncodeConnectionProfiles(const TConnectionProfiles& profiles, const QByteArray& key);
// Reads a file image; missing records (a short or empty file) and fields that do not decipher
// read as empty texts.
TConnectionProfiles DecodeConnectionProfiles(const QByteArray& image, const QByteArray& key);

// Reads the file into ConnectionProfiles (a missing file gives ten empty entries).
void LoadConnectionProfiles(const QString& fileName = ProfileFileName());
// Writes ConnectionProfiles, replacing the file only once the new one is complete; the file is
// readable by its owner only. Throws std::runtime_error with the system's text when the file
// cannot be written, and refuses (in Greek) when the installation gave no profile key.
void SaveConnectionProfiles(const QString& fileName = ProfileFileName());
