// A process that starts a private server and stands until it is killed, for the test that the
// server ends with its process however that ends:
//   lumarin_private_server_holder main|thread
// starts the server from its main thread, or from a thread that ends once the server answers,
// then prints "<the server's process> <its folder>" and waits for its end.
#include "support/PrivateServer.h"

#include <QCoreApplication>

#include <exception>
#include <iostream>
#include <memory>
#include <thread>
#include <unistd.h>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 2 || (args[1] != QLatin1String("main") && args[1] != QLatin1String("thread"))) {
    std::cerr << "usage: lumarin_private_server_holder main|thread\n";
    return 2;
  }
  std::unique_ptr<TPrivateServer> server;
  std::exception_ptr failed;
  const auto start = [&] {
    try {
      server = std::make_unique<TPrivateServer>();
      server->start();
    } catch (...) {
      failed = std::current_exception();
    }
  };
  if (args[1] == QLatin1String("thread")) std::thread(start).join();
  else start();
  if (failed) {
    try {
      std::rethrow_exception(failed);
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
    }
    return 1;
  }
  std::cout << server->processId() << " " << server->folder().toStdString() << std::endl;
  for (;;) ::pause();
}
