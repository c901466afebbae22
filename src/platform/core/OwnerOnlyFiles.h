#pragma once
// Files that hold keys or passwords must never be readable by others, not even for the moment
// between their creation and a later chmod: whoever opens a file in that moment keeps reading it
// after the mode changes. Neither the process's umask nor a chmod afterwards is enough: a default
// ACL on the folder overrides the umask for every file created there with the usual mode 0666
// (as QSaveFile and QSettings create theirs), and the file would carry its name before the chmod.

#include <QByteArray>
#include <QString>

// Replaces fileName (the file a symbolic link points to, when it is one) with bytes, all or
// nothing: a new file beside it, created with mode 0600 (so that neither the umask nor a default
// ACL of the folder gives anybody else a right to it) and set to exactly 0600 before a byte is
// written, flushed to the disk and then renamed over the old file. An older file that others
// could read is replaced by one they cannot. Returns an empty text, or in Greek why the file
// could not be written (nothing of it is left then).
QString WriteOwnerOnlyFile(const QString& fileName, const QByteArray& bytes);
