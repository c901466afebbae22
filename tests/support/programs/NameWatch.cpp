// A library that a test preloads into a program it starts (LD_PRELOAD) to see the mode a file
// has at the very moment its name appears in a folder. Every call that can give a file a name
// (open and creat with O_CREAT, link, rename and their *at forms) is passed on to the C library;
// when it succeeded and the name lies in the folder LUMARIN_NAME_WATCH_DIR, the file's mode is
// read before the call returns, so before the program can change it, and a line
// "<name> <mode in octal>" is appended to the file LUMARIN_NAME_WATCH_LOG. Without both variables
// it records nothing.

#undef _FORTIFY_SOURCE  // the C library's checked open would clash with the one defined here
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace {

thread_local bool busy = false;  // the recording's own calls are not recorded

// The folder and name that path (relative to dirfd) stands for.
std::string FullName(int dirfd, const char* path) {
  if (path[0] == '/') return path;
  char base[PATH_MAX] = {};
  if (dirfd == AT_FDCWD) {
    if (!getcwd(base, sizeof base)) return path;
  } else {
    const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
    const ssize_t n = readlink(link.c_str(), base, sizeof base - 1);
    if (n <= 0) return path;
    base[n] = 0;
  }
  return std::string(base) + '/' + path;
}

void Record(int dirfd, const char* path) {
  const char* folder = getenv("LUMARIN_NAME_WATCH_DIR");
  const char* log = getenv("LUMARIN_NAME_WATCH_LOG");
  if (!folder || !log || !path || busy) return;
  busy = true;
  const std::string name = FullName(dirfd, path);
  const std::string prefix = std::string(folder) + '/';
  struct stat st {};
  if (name.compare(0, prefix.size(), prefix) == 0 && name.find('/', prefix.size()) == std::string::npos &&
      fstatat(dirfd, path, &st, 0) == 0) {
    char line[PATH_MAX + 32];
    const int n = snprintf(line, sizeof line, "%s %o\n", name.c_str() + prefix.size(), unsigned(st.st_mode & 07777));
    // Raw system calls: the C library's open is the one watched here.
    const int fd = int(syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (fd >= 0) {
      if (syscall(SYS_write, fd, line, size_t(n)) < 0) {}
      syscall(SYS_close, fd);
    }
  }
  busy = false;
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

mode_t ModeArgument(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

// Every open is an openat (a path of the working folder is one relative to AT_FDCWD).
int OpenAndRecord(int dirfd, const char* path, int flags, mode_t mode) {
  static const auto real = Next<int (*)(int, const char*, int, ...)>("openat");
  const int fd = real(dirfd, path, flags, mode);
  if (fd >= 0 && (flags & O_CREAT)) Record(dirfd, path);
  return fd;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return OpenAndRecord(AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return OpenAndRecord(dirfd, path, flags, mode);
}

// On this platform the 64-bit forms are the same calls.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int dirfd, const char* path, int flags, ...) __attribute__((alias("openat")));

int creat(const char* path, mode_t mode) { return open(path, O_CREAT | O_WRONLY | O_TRUNC, mode); }
int creat64(const char* path, mode_t mode) { return open64(path, O_CREAT | O_WRONLY | O_TRUNC, mode); }

int link(const char* from, const char* to) {
  static const auto real = Next<int (*)(const char*, const char*)>("link");
  const int r = real(from, to);
  if (r == 0) Record(AT_FDCWD, to);
  return r;
}

int linkat(int fromdir, const char* from, int todir, const char* to, int flags) {
  static const auto real = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  const int r = real(fromdir, from, todir, to, flags);
  if (r == 0) Record(todir, to);
  return r;
}

int rename(const char* from, const char* to) {
  static const auto real = Next<int (*)(const char*, const char*)>("rename");
  const int r = real(from, to);
  if (r == 0) Record(AT_FDCWD, to);
  return r;
}

int renameat(int fromdir, const char* from, int todir, const char* to) {
  static const auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
  const int r = real(fromdir, from, todir, to);
  if (r == 0) Record(todir, to);
  return r;
}

int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned flags) {
  static const auto real = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  const int r = real(fromdir, from, todir, to, flags);
  if (r == 0) Record(todir, to);
  return r;
}

}  // extern "C"
