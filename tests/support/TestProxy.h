#pragma once
// A loopback TCP proxy between the program's connection and the test server, for the faults a
// real network has: a reply that never arrives, a server that stops answering, a server that
// cannot be reached. It listens on 127.0.0.1 only, forwards to a port on 127.0.0.1 only, keeps
// at most a few dozen links and stops by itself after its time limit (or when destroyed).
//
// It reads the client's side of the MySQL protocol just far enough to see where a command
// starts (a packet with sequence number 0, its first byte the command), so a test can lose the
// reply to exactly one statement.

#include "platform/db/DbConnection.h"

#include <QByteArray>

#include <algorithm>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TestProxy {
public:
  // Forwards 127.0.0.1:port() to 127.0.0.1:targetPort for at most lifetimeSeconds.
  explicit TestProxy(int targetPort, int lifetimeSeconds = 300);
  ~TestProxy();
  TestProxy(const TestProxy&) = delete;
  TestProxy& operator=(const TestProxy&) = delete;

  int port() const { return port_; }
  // The test server's settings with the proxy's address in place of the server's.
  DbSettings through(DbSettings settings) const;

  // The next statement whose text contains part (any statement when part is empty) reaches
  // the server, but its reply does not reach the client: the link is closed on both sides as
  // the reply comes in. A prepared statement is known by the text it was prepared with.
  void dropReplyTo(const QByteArray& part = {});
  // The next statement whose text contains part reaches the server, and as its reply comes in the
  // client's side of the link is closed while the server's side stays open, untouched until the
  // proxy ends (as cutClientSideAt): the link cut on the reply's way, of which the server hears
  // nothing, so the session lives on with what the statement left (its transaction, its locks).
  void cutClientSideAtReplyTo(const QByteArray& part);
  // The next COMMIT reaches the server but its reply is lost, and so is the reply to the
  // client's question on its new link whether that COMMIT was stored (its read of its commit
  // mark, platform/db): the client cannot learn the outcome, and learns so at once, with no
  // timeout of its own to wait out.
  void loseCommitOutcome();
  // The same for the first COMMIT after a statement whose text contains part: a COMMIT before it
  // (a lock taken on the way, in a transaction of its own) passes.
  void loseCommitOutcomeAfter(const QByteArray& part);
  // The next statement whose text contains part never reaches the server: the link is closed
  // on both sides as it comes in.
  void cutAt(const QByteArray& part);
  // Every reply of the server reaches the client ms later than it came (0: at once), in order:
  // a slow link, or a server that answers late.
  void delayReplies(int ms);
  // The same for the one link whose side toward the server is at this port (see stallLinkAt), in
  // place of the delay of every link (0: as every other link).
  void delayRepliesAt(int serverSidePort, int ms);
  // The reply to the next ping (a client's look at whether its link lives, sent while it is
  // idle) is held back, with the replies behind it on its link, until letHeldRepliesGo(): a ping
  // that waits for its reply. pingsHeld() counts the pings so held, from the moment the proxy
  // sees one.
  void holdNextPingReply();
  void letHeldRepliesGo();
  int pingsHeld() const;
  // The reply to the next statement whose text contains part is held back the same way, with the
  // replies behind it on its link; heldReplies() counts the pieces of replies so held.
  void holdReplyTo(const QByteArray& part);
  // The same for the next statement, whatever its text, on the one link whose side toward the
  // server is at this port: the server has run it, and its reply waits.
  void holdNextReplyAt(int serverSidePort);
  int heldReplies() const;
  // The replies held reach the client at once, and then no byte moves (freeze): replies that
  // came before the link stalled, which the client has not read yet.
  void letHeldRepliesGoAndFreeze(int seconds);
  // Stops moving bytes on every link, old and new, for at most seconds or until thaw(); links
  // stay open, new connections wait unanswered.
  void freeze(int seconds);
  // Stops moving bytes on the one link whose side toward the server is at this port (the port the
  // server shows for the session, in its process list); the other links pass: a firewall that
  // dropped one idle link. thaw() lets it pass again.
  void stallLinkAt(int serverSidePort);
  void thaw();
  // Closes the one link whose side toward the server is at this port, on both sides, with what it
  // held back; the others pass.
  void cutLinkAt(int serverSidePort);
  // Closes the client's side of that one link and keeps its server's side open, untouched until the
  // proxy ends (as cutClientSides does for every link): a link cut on the way, of which the server
  // hears nothing, so its session lives on.
  void cutClientSideAt(int serverSidePort);
  // Closes every link on both sides at once (returns when they are closed).
  void cutAll();
  // The same, but the client's side is reset (as by a server that died) rather than closed in
  // order: the client's next write fails.
  void resetAll();
  // Closes the client's side of every link and keeps the server's side open, untouched until the
  // proxy ends: a link cut on the way, of which the server hears nothing, so its session lives on.
  void cutClientSides();
  // While refusing, nobody listens on the port: a connection attempt is refused.
  void refuse();
  void accept();

  // Replies dropped and statements cut so far (tests check that the fault really happened).
  int faults() const;

  // A command a client sent that its server answers: each costs its link one round trip. A
  // prepared statement's execution is known by the text it was prepared with.
  struct Command {
    int serverSidePort;  // the link's side toward the server (see stallLinkAt)
    unsigned char kind;  // the protocol's command byte (0x03 a statement's text, 0x16 a prepare, ...)
    QByteArray text;     // the statement's text, where the command has one
  };
  // Every such command since the proxy started or forgetCommands(), in the order they came.
  std::vector<Command> commands() const;
  void forgetCommands();

private:
  struct Link;
  void loop();
  void wake();
  void closeLink(Link& link);
  // A whole command packet came in; true when the link is to be cut before it is sent on.
  bool commandComplete(Link& link);
  bool listenOn(int port);
  // Applies a request of the controlling thread and waits until the loop has done it.
  void request(int what);

  int targetPort_;
  int port_ = 0;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  std::vector<std::unique_ptr<Link>> links_;
  std::vector<int> orphans_;  // server sides of links whose client side was cut

  mutable std::mutex mutex_;
  std::condition_variable done_;
  bool stop_ = false;
  bool frozen_ = false;
  int replyDelayMs_ = 0;
  std::vector<int> stalledPorts_;                // stallLinkAt's
  std::vector<std::pair<int, int>> portDelays_;  // delayRepliesAt's: port and delay
  int cutPort_ = 0;                              // cutLinkAt's, until done
  int holdPort_ = 0;                             // holdNextReplyAt's, until its statement comes
  std::chrono::steady_clock::time_point thawAt_;
  // Pass: a statement the faults behind it wait for, itself untouched.
  enum class Fault { DropReply, Cut, HoldReply, CutClientSideAtReply, Pass };
  struct Armed {
    Fault fault;
    QByteArray part;
  };
  // The faults to come, each on the next statement its part matches once those before it hit.
  std::deque<Armed> armed_;
  int faults_ = 0;
  std::vector<Command> commands_;
  bool pingHoldArmed_ = false;  // holdNextPingReply's, until a ping comes
  int pingsHeld_ = 0;
  int heldReplies_ = 0;
  int freezeFor_ = 0;  // letHeldRepliesGoAndFreeze's seconds
  int pending_ = 0;    // request of the controlling thread, 0 = none
  std::thread thread_;
  int lifetimeSeconds_;
};

// The port of the side toward the server of a connection's own link (the link of its statements)
// through the proxy, as the server shows it: for stallLinkAt().
int ServerSidePort(DbConnection& connection);
// The same for the session of that number, asked on connection (0 when it has none).
int ServerSidePortOf(DbConnection& connection, qint64 session);
