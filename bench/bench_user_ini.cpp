// Reading and saving a damaged User.ini of 30 MB: the settings' sections with 30 MB of stray
// bytes (a disk or a copy gone wrong) between them, every setting looked up at the start and
// written back by a save. A start must not wait on it for more than a second or two.
#include "common/UserSettings.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype DamageBytes = 30 * 1024 * 1024;

// The file: a few sections, the damage, then the sections whose keys are looked up last.
QString DamagedFile(const QTemporaryDir& dir) {
  const QString name = dir.filePath(QStringLiteral("User.ini"));
  QByteArray bytes = "[Printers]\r\nPrinter=Laser\r\nPrinterPDF=PDF\r\n[Backup]\r\nBackupDepth=3\r\n";
  QByteArray damage(DamageBytes, Qt::Uninitialized);
  QRandomGenerator random(59);
  for (qsizetype i = 0; i < damage.size(); ++i) damage[i] = char(random.bounded(256));
  bytes += damage;
  bytes += "\r\n[Login]\r\nUserName=Μαρία\r\nAuto=1\r\n[Clima]\r\nPrint=1\r\n";
  QFile f(name);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
  return name;
}

void BM_ReadDamagedUserIni(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = DamagedFile(dir);
  if (file.isEmpty()) {
    state.SkipWithError("the file could not be written");
    return;
  }
  for (auto _ : state) {
    ForgetReadUserSettings();
    if (!ReadUserSettings(file) || CurrentUserName != QStringLiteral("Μαρία")) state.SkipWithError("not read");
  }
}
BENCHMARK(BM_ReadDamagedUserIni)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveDamagedUserIni(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = DamagedFile(dir);
  if (file.isEmpty() || !ReadUserSettings(file)) {
    state.SkipWithError("the file could not be written or read");
    return;
  }
  int depth = 3;
  for (auto _ : state) {
    // One setting changed, as a save of the settings dialog changes it.
    BackupDepth = ++depth;
    WriteUserSettings(file);
  }
}
BENCHMARK(BM_SaveDamagedUserIni)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
