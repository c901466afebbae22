/*
 * Writes the bytes to a randomly named file beside the target, then syncs, closes and renames it
 * into place. Once that file is open, every failure passes through one cleanup step, and Reason
 * words its errno.
 */
#include "platform/core/OwnerOnlyFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString Reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("ο φάκελος δεν επιτρέπει εγγραφή");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("ο φάκελος δεν υπάρχει");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("δεν υπάρχει χώρος στον δίσκο");
    default: return QStringLiteral("σφάλμα συστήματος %1").arg(error);
  }
}
}  // namespace

QString WriteOwnerOnlyFile(const QString& fileName, const QByteArray& bytes) {
  const QFileInfo info(fileName);
  // A rename onto a symbolic link would replace the link itself, so its target is resolved first.
  const QByteArray target = QFile::encodeName(info.isSymLink() ? info.symLinkTarget() : fileName);
  constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 20; ++attempt) {
    temp = target + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly);
    // Only a name already taken earns another random one, up to 20 tries.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Reason(errno);
  // Takes errno by value, as close and unlink may overwrite it.
  const auto fail = [&](int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.constData());
    return Reason(error);
  };
  // A umask that takes the owner's own rights away must not leave a file its owner cannot write.
  if (::fchmod(fd, ownerOnly) != 0) return fail(errno);
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    // A write may take fewer bytes than asked.
    done += n;
  }
  if (::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  // Keeps fail from closing the descriptor twice.
  fd = -1;
  if (closed != 0 || ::rename(temp.constData(), target.constData()) != 0) return fail(errno);
  return {};
}
