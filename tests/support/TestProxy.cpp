#include "support/TestProxy.h"

#include "platform/db/DbQuery.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <stdexcept>

namespace {
// With this many links the listening socket is left out of the poll, and further clients wait in
// its backlog until a link ends.
constexpr int MaxLinks = 48;
// The first payload byte of a MySQL command packet tells its kind; commandComplete() compares it
// with these.
constexpr unsigned char ComQuery = 0x03;
constexpr unsigned char ComStmtPrepare = 0x16;
constexpr unsigned char ComStmtExecute = 0x17;
constexpr unsigned char ComPing = 0x0E;
// Commands the server never answers.
constexpr unsigned char ComQuit = 0x01;
constexpr unsigned char ComStmtSendLongData = 0x18;
constexpr unsigned char ComStmtClose = 0x19;
// What request() asks of the loop, handed over in pending_, which holds one at a time; None means
// the loop has finished the last.
enum Request {
  None = 0,
  CutAll,
  ResetAll,
  CutClientSides,
  Refuse,
  Accept,
  LetHeldGo,
  LetHeldGoAndFreeze,
  CutOne,
  CutClientSideOne,
  TakeIn  // nothing to do: returns once the loop has taken in what was set before it
};
// How long a held reply waits if nobody lets it go.
constexpr auto HeldFor = std::chrono::hours(1);

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(quint16(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// send() may take only part of the data, so the rest is offered again. MSG_NOSIGNAL turns a closed
// peer into a false result instead of a SIGPIPE that would end the test program.
bool sendAll(int fd, const char* data, ssize_t n) {
  while (n > 0) {
    const ssize_t w = ::send(fd, data, size_t(n), MSG_NOSIGNAL);
    if (w <= 0) return false;
    data += w;
    n -= w;
  }
  return true;
}
}  // namespace

struct TestProxy::Link {
  int client = -1;
  int port = 0;  // the port of its side toward the server
  int server = -1;
  bool dropReply = false;         // the reply now on its way is lost
  bool cutClientOnReply = false;  // the reply now on its way is lost with the client's side only
  bool holding = false;           // the replies from the server wait until they are let go
  // Where the client's byte stream stands: collecting a packet header, or inside a payload.
  unsigned char header[4] = {};
  // Kept with the link because a four-byte header may be split over two reads.
  int headerHave = 0;
  long payloadLeft = 0;
  bool inCommand = false;   // the payload is that of a command packet (sequence number 0)
  QByteArray command;       // the command packet so far (its first bytes)
  // An execute packet carries a statement's number and not its text, so the text is remembered
  // here for matching and for the command list.
  QByteArray lastPrepared;  // the text of the statement prepared last on this link
  // Replies held back (delayReplies), each with the moment it is due at the client.
  std::deque<std::pair<std::chrono::steady_clock::time_point, QByteArray>> late;
};

TestProxy::TestProxy(int targetPort, int lifetimeSeconds) : targetPort_(targetPort), lifetimeSeconds_(lifetimeSeconds) {
  // Neither end may block: the loop reads the pipe until it is empty, and wake() writes while its
  // caller may hold the mutex.
  if (::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe");
  // Listening starts before the thread does, so the port is known, and clients can queue, as soon
  // as the constructor returns.
  if (!listenOn(0)) throw std::runtime_error("the proxy cannot listen on 127.0.0.1");
  thread_ = std::thread([this] { loop(); });
}

TestProxy::~TestProxy() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake();
  // The loop polls the pipe, so its ends are closed only after the thread is gone.
  thread_.join();
  ::close(wakeFds_[0]);
  ::close(wakeFds_[1]);
}

// Port 0 lets the system choose, and getsockname() tells the choice. Accept calls this again with
// port_, so that addresses given out by through() hold after a refusal.
bool TestProxy::listenOn(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a = loopback(port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return false;
  }
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  listenFd_ = fd;
  return true;
}

DbSettings TestProxy::through(DbSettings settings) const {
  settings.server = QStringLiteral("127.0.0.1");
  settings.port = port_;
  return settings;
}

void TestProxy::wake() {
  const char c = 1;
  // A failed write to a full pipe does no harm: the bytes already in it wake the loop.
  [[maybe_unused]] const ssize_t w = ::write(wakeFds_[1], &c, 1);
}

// Call it without the mutex, which it takes itself. The wait releases the mutex so that the loop
// can act; stop_ ends the wait when the loop has run out its lifetime.
void TestProxy::request(int what) {
  std::unique_lock<std::mutex> lock(mutex_);
  pending_ = what;
  wake();
  done_.wait(lock, [this] { return pending_ == None || stop_; });
}

void TestProxy::dropReplyTo(const QByteArray& part) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Arming replaces whatever was armed before, here and in the methods like this one.
  armed_ = {{Fault::DropReply, part}};
}

void TestProxy::cutClientSideAtReplyTo(const QByteArray& part) {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = {{Fault::CutClientSideAtReply, part}};
}

void TestProxy::loseCommitOutcome() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The steps are used in order: first the reply to COMMIT is lost, then the reply to the query on
  // commit_marks that could have told the outcome.
  armed_ = {{Fault::DropReply, "COMMIT"}, {Fault::DropReply, "FROM commit_marks"}};
}

void TestProxy::loseCommitOutcomeAfter(const QByteArray& part) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Pass is used up by the first statement containing part and harms nothing; a COMMIT before that
  // statement is therefore left alone.
  armed_ = {{Fault::Pass, part}, {Fault::DropReply, "COMMIT"}, {Fault::DropReply, "FROM commit_marks"}};
}

void TestProxy::cutAt(const QByteArray& part) {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = {{Fault::Cut, part}};
}

void TestProxy::freeze(int seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  frozen_ = true;
  // The loop ends the freeze itself at this moment. It wakes at least every 100 ms, so bytes may
  // move that much later.
  thawAt_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  wake();
}

void TestProxy::delayReplies(int ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  replyDelayMs_ = ms;
  wake();
}

void TestProxy::holdNextReplyAt(int serverSidePort) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Serves one statement: commandComplete() sets it back to 0, which stands for no port.
  holdPort_ = serverSidePort;
}

void TestProxy::delayRepliesAt(int serverSidePort, int ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A port has at most one entry. With ms at 0 or below the old one is just removed, and the link
  // follows the general delay again.
  std::erase_if(portDelays_, [&](const std::pair<int, int>& d) { return d.first == serverSidePort; });
  if (ms > 0) portDelays_.emplace_back(serverSidePort, ms);
  wake();
}

void TestProxy::cutLinkAt(int serverSidePort) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set in a lock of its own, since request() locks the same mutex and the loop must find the
    // port when it sees the request.
    cutPort_ = serverSidePort;
  }
  request(CutOne);
}

void TestProxy::cutClientSideAt(int serverSidePort) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    cutPort_ = serverSidePort;
  }
  request(CutClientSideOne);
}

void TestProxy::stallLinkAt(int serverSidePort) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stalledPorts_.push_back(serverSidePort);
  }
  // Once this returns no byte of that link moves, also one the client sends at once after: the
  // loop may be between its look at the links and its reading of them.
  request(TakeIn);
}

void TestProxy::thaw() {
  // Ends freezes and stalls only; reply delays and held replies stay as they are.
  std::lock_guard<std::mutex> lock(mutex_);
  frozen_ = false;
  stalledPorts_.clear();
  wake();
}

void TestProxy::cutAll() { request(CutAll); }
void TestProxy::resetAll() { request(ResetAll); }
void TestProxy::cutClientSides() { request(CutClientSides); }
void TestProxy::refuse() { request(Refuse); }
void TestProxy::accept() { request(Accept); }

void TestProxy::holdNextPingReply() {
  std::lock_guard<std::mutex> lock(mutex_);
  pingHoldArmed_ = true;
}

void TestProxy::letHeldRepliesGo() { request(LetHeldGo); }

void TestProxy::holdReplyTo(const QByteArray& part) {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = {{Fault::HoldReply, part}};
}

int TestProxy::heldReplies() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return heldReplies_;
}

void TestProxy::letHeldRepliesGoAndFreeze(int seconds) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    freezeFor_ = seconds;
  }
  request(LetHeldGoAndFreeze);
}

int TestProxy::pingsHeld() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pingsHeld_;
}

int TestProxy::faults() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return faults_;
}

std::vector<TestProxy::Command> TestProxy::commands() const {
  // A copy is returned, so the caller can go through it while the loop adds more.
  std::lock_guard<std::mutex> lock(mutex_);
  return commands_;
}

void TestProxy::forgetCommands() {
  std::lock_guard<std::mutex> lock(mutex_);
  commands_.clear();
}

// Runs in the loop with the mutex held, once a command packet is complete and before it goes to
// the server. True means the link is to be cut now; the other faults only leave a mark on the link
// for its reply. Holds by ping and by port are looked at first and return early, so such a command
// uses up no armed step.
bool TestProxy::commandComplete(Link& link) {
  const auto kind = static_cast<unsigned char>(link.command.at(0));
  const QByteArray text = link.command.mid(1);
  if (kind == ComStmtPrepare) link.lastPrepared = text;
  if (kind != ComQuit && kind != ComStmtSendLongData && kind != ComStmtClose)
    commands_.push_back({link.port, kind,
                         kind == ComStmtExecute                       ? link.lastPrepared
                         : kind == ComQuery || kind == ComStmtPrepare ? text
                                                                      : QByteArray()});
  if (kind == ComPing && pingHoldArmed_) {
    pingHoldArmed_ = false;
    link.holding = true;
    ++pingsHeld_;
    return false;
  }
  if (holdPort_ != 0 && holdPort_ == link.port && (kind == ComQuery || kind == ComStmtExecute)) {
    holdPort_ = 0;
    link.holding = true;
    return false;
  }
  if (armed_.empty() || (kind != ComQuery && kind != ComStmtExecute)) return false;
  const QByteArray& statement = kind == ComQuery ? text : link.lastPrepared;
  // Only the front step is compared, by bytes and with case: with COMMIT in front, a statement
  // that fits the second step passes untouched.
  if (!statement.contains(armed_.front().part)) return false;
  const Fault fault = armed_.front().fault;
  armed_.pop_front();
  if (fault == Fault::Pass) return false;
  if (fault == Fault::DropReply) {
    link.dropReply = true;
    return false;
  }
  if (fault == Fault::HoldReply) {
    link.holding = true;
    return false;
  }
  if (fault == Fault::CutClientSideAtReply) {
    link.cutClientOnReply = true;
    return false;
  }
  // Fault::Cut ends up here. It is counted before the caller closes the link, so the count is
  // right when the client notices.
  ++faults_;
  return true;
}

// May be called twice, as closed sides are -1. The link itself stays in links_ until a later
// erase, so references and indexes in the running pass remain good.
void TestProxy::closeLink(Link& link) {
  if (link.client >= 0) ::close(link.client);
  if (link.server >= 0) ::close(link.server);
  link.client = link.server = -1;
  link.late.clear();
}

// Each pass copies the settings, sends late replies that are due, polls, carries out a request,
// takes in a new client and then moves bytes. It ends on stop_ or after the lifetime, which keeps
// a forgotten proxy from running on.
void TestProxy::loop() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(lifetimeSeconds_);
  char buffer[65536];
  for (;;) {
    bool frozen;
    int everyDelayMs;
    std::vector<int> stalled;
    std::vector<std::pair<int, int>> delays;
    {
      // Copied under the lock so that the pass works on one steady picture and does not hold the
      // mutex while polling.
      std::lock_guard<std::mutex> lock(mutex_);
      const auto now = std::chrono::steady_clock::now();
      if (stop_ || now > deadline) break;
      if (frozen_ && now >= thawAt_) frozen_ = false;
      frozen = frozen_;
      everyDelayMs = replyDelayMs_;
      stalled = stalledPorts_;
      delays = portDelays_;
    }
    const auto delayOf = [&](const Link& l) {
      // A delay set for the link's port replaces the general one; the two are not added.
      for (const auto& [port, ms] : delays)
        if (port == l.port) return ms;
      return everyDelayMs;
    };
    const auto isStalled = [&](const Link& l) {
      return std::find(stalled.begin(), stalled.end(), l.port) != stalled.end();
    };
    // Replies held back go out once due.
    int wait = 100;
    if (!frozen) {
      const auto now = std::chrono::steady_clock::now();
      for (auto& l : links_) {
        if (isStalled(*l)) continue;
        // Stops at the first reply not yet due, which keeps the order of the bytes.
        while (!l->late.empty() && l->late.front().first <= now && l->client >= 0) {
          if (!sendAll(l->client, l->late.front().second.constData(), l->late.front().second.size())) closeLink(*l);
          // closeLink() has emptied the queue if the send failed, and there is then nothing to
          // pop.
          if (!l->late.empty()) l->late.pop_front();
        }
        // A link the server closed ends once its last late reply is out.
        if (l->late.empty() && l->server < 0 && l->client >= 0) closeLink(*l);
        // A reply due in 30.4 ms gives a wait of 31: the cast drops the fraction, and without the
        // added one the poll would return too early and spin.
        if (!l->late.empty())
          wait = std::min<int>(
              wait,
              int(std::chrono::duration_cast<std::chrono::milliseconds>(l->late.front().first - now).count()) + 1);
      }
    }
    // While frozen only the wake pipe is watched: no byte moves and nobody new is taken in.
    std::vector<pollfd> fds;
    fds.push_back({wakeFds_[0], POLLIN, 0});
    if (!frozen && listenFd_ >= 0 && int(links_.size()) < MaxLinks) fds.push_back({listenFd_, POLLIN, 0});
    // 2 when the listening socket is polled and 1 when not; the accept step below relies on it.
    const size_t firstLink = fds.size();
    if (!frozen)
      for (const auto& l : links_) {
        const short events = isStalled(*l) ? 0 : POLLIN;
        // poll() skips a descriptor of -1. The two entries stay in place so that link k is still
        // found at firstLink + 2k.
        fds.push_back({isStalled(*l) ? -1 : l->client, events, 0});
        fds.push_back({isStalled(*l) ? -1 : l->server, events, 0});
      }
    if (::poll(fds.data(), fds.size(), wait) < 0) continue;

    if (fds[0].revents)
      while (::read(wakeFds_[0], buffer, sizeof buffer) > 0) {}
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (pending_ == CutOne) {
        for (auto& l : links_)
          if (l->port == cutPort_) closeLink(*l);
        std::erase_if(links_, [](const std::unique_ptr<Link>& l) { return l->client < 0; });
      } else if (pending_ == CutAll || pending_ == ResetAll) {
        for (auto& l : links_) {
          if (pending_ == ResetAll && l->client >= 0) {
            // Closing with a zero linger time resets the link instead of ending it in order.
            const linger now{1, 0};
            ::setsockopt(l->client, SOL_SOCKET, SO_LINGER, &now, sizeof now);
          }
          closeLink(*l);
        }
        links_.clear();
      } else if (pending_ == CutClientSides || pending_ == CutClientSideOne) {
        for (auto& l : links_) {
          if (pending_ == CutClientSideOne && l->port != cutPort_) continue;
          ::close(l->client);
          l->client = -1;
          // The server's side stays open until the loop ends, so the server does not learn that
          // the client is gone and keeps the session.
          if (l->server >= 0) orphans_.push_back(l->server);
        }
        std::erase_if(links_, [](const std::unique_ptr<Link>& l) { return l->client < 0; });
      } else if (pending_ == Refuse && listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
      } else if (pending_ == Accept && listenFd_ < 0) {
        listenOn(port_);
      } else if (pending_ == LetHeldGo) {
        for (auto& l : links_)
          if (l->holding) {
            l->holding = false;
            // Held replies carry a moment an hour ahead; made due now, they go out at the start of
            // the next pass.
            for (auto& reply : l->late) reply.first = std::chrono::steady_clock::now();
          }
      } else if (pending_ == LetHeldGoAndFreeze) {
        // Sent before the freeze starts: in the client's socket once this returns.
        for (auto& l : links_)
          if (l->holding) {
            l->holding = false;
            std::deque<std::pair<std::chrono::steady_clock::time_point, QByteArray>> replies;
            // Taken out of the link first, because closeLink() clears late and would pull the
            // queue from under this loop.
            replies.swap(l->late);
            for (const auto& reply : replies)
              if (l->client >= 0 && !sendAll(l->client, reply.second.constData(), reply.second.size())) closeLink(*l);
          }
        frozen_ = true;
        thawAt_ = std::chrono::steady_clock::now() + std::chrono::seconds(freezeFor_);
      }
      if (pending_ != None) {
        // TakeIn needs no more than this: the next pass copies the settings anew before it reads
        // any link.
        pending_ = None;
        done_.notify_all();
        continue;  // the descriptors polled may be gone
      }
      // A freeze or thaw came during the poll, so the descriptors were chosen for the other state;
      // nothing is read on their word.
      if (frozen_ != frozen) continue;
    }
    if (frozen) continue;

    if (firstLink == 2 && (fds[1].revents & POLLIN)) {
      const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = loopback(targetPort_);
        // If the server cannot be reached, the client's connection is closed at once and no link
        // is made.
        if (server >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
          auto link = std::make_unique<Link>();
          sockaddr_in own{};
          socklen_t length = sizeof own;
          // The server sees the proxy as its client, so this port is the one in its process list.
          // ServerSidePort() reads it there, and the methods ending in At use it to pick a link.
          if (::getsockname(server, reinterpret_cast<sockaddr*>(&own), &length) == 0) link->port = ntohs(own.sin_port);
          // Each piece goes on at once, as the client library's own socket sends it: without this
          // a reply in several pieces waits for the other side's delayed acknowledgement.
          const int one = 1;
          ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
          ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
          link->client = client;
          link->server = server;
          links_.push_back(std::move(link));
        } else {
          ::close(client);
          if (server >= 0) ::close(server);
        }
      }
    }

    // A client taken in just now was not polled. Its link is at the end of links_, so counting the
    // polled pairs leaves it out and keeps the indexes in step.
    const size_t polledLinks = (fds.size() - firstLink) / 2;
    for (size_t k = 0; k < polledLinks; ++k) {
      Link& l = *links_[k];
      const pollfd& fromClient = fds[firstLink + 2 * k];
      const pollfd& fromServer = fds[firstLink + 2 * k + 1];
      // Any event counts, also a hang-up or an error: recv() then reports it and the link is
      // closed.
      if (fromClient.revents && l.client >= 0) {
        const ssize_t n = ::recv(l.client, buffer, sizeof buffer, 0);
        if (n <= 0) {
          closeLink(l);
        } else {
          // Follow the packets; a packet with sequence number 0 opens a command.
          std::lock_guard<std::mutex> lock(mutex_);
          bool cut = false;
          for (ssize_t i = 0; i < n;) {
            if (l.payloadLeft == 0) {
              l.header[l.headerHave++] = static_cast<unsigned char>(buffer[i++]);
              if (l.headerHave == 4) {
                l.headerHave = 0;
                // The length is three bytes, lowest first: 2C 01 00 gives 44 + 256 = 300. The
                // fourth byte is the sequence number.
                l.payloadLeft = l.header[0] | (l.header[1] << 8) | (l.header[2] << 16);
                l.inCommand = l.header[3] == 0 && l.payloadLeft > 0;
                l.command.clear();
              }
              continue;
            }
            // A read can end within a packet or hold several. Of 100 bytes, 4 are the header and
            // 96 go to a payload of 300; payloadLeft keeps the other 204 for the next read.
            const long take = std::min<long>(l.payloadLeft, long(n - i));
            // Nothing more is added once 8192 bytes are there, so text far into a long statement
            // may not be matched.
            if (l.inCommand && l.command.size() < 8192) l.command.append(buffer + i, int(take));
            i += take;
            l.payloadLeft -= take;
            // The call stands first in the expression so that later commands in the same read are
            // still recorded after one has asked for a cut.
            if (l.payloadLeft == 0 && l.inCommand) cut = commandComplete(l) || cut;
          }
          if (cut) {
            // Nothing of this read is passed on, so the server never gets the command that caused
            // the cut.
            closeLink(l);
            continue;
          }
          // Sent only after the packets were looked at: the marks for dropping or holding are set
          // before the server can answer.
          if (!sendAll(l.server, buffer, n)) closeLink(l);
        }
      }
      // The client's half above may have closed the link in this pass, hence the second test of
      // the descriptor.
      if (fromServer.revents && l.server >= 0) {
        const ssize_t n = ::recv(l.server, buffer, sizeof buffer, 0);
        if (n <= 0 && !l.late.empty()) {
          // What the server said before it closed the link (a refused session's reason) still
          // reaches the client, late as every reply.
          ::close(l.server);
          l.server = -1;
        } else if (n <= 0) {
          closeLink(l);
        } else if (l.cutClientOnReply) {
          // Counted before the client can see its link close, as a dropped reply.
          {
            std::lock_guard<std::mutex> lock(mutex_);
            ++faults_;
          }
          ::close(l.client);
          l.client = -1;
          // Kept open as after CutClientSides: the command was carried out, and the server still
          // believes its client is there.
          orphans_.push_back(l.server);
          l.server = -1;
          l.late.clear();
        } else if (l.dropReply) {
          // Counted before the client can see its link close: a test that looks at the count
          // once its statement failed finds the fault there.
          {
            std::lock_guard<std::mutex> lock(mutex_);
            ++faults_;
          }
          closeLink(l);
        } else if (delayOf(l) > 0 || l.holding || !l.late.empty()) {
          const auto now = std::chrono::steady_clock::now();
          // Replies also queue when there is no delay but earlier ones still wait, as a direct
          // send would overtake them.
          l.late.emplace_back(l.holding ? now + HeldFor : now + std::chrono::milliseconds(delayOf(l)),
                              QByteArray(buffer, int(n)));
          if (l.holding) {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counts pieces as they are read, so a reply that arrives in two reads adds two.
            ++heldReplies_;
          }
        } else if (!sendAll(l.client, buffer, n)) {
          closeLink(l);
        }
      }
    }
    // Closed links are removed only after the pass, since removing one earlier would shift the
    // indexes that match the polled descriptors.
    std::erase_if(links_, [](const std::unique_ptr<Link>& l) { return l->client < 0; });
  }
  for (auto& l : links_) closeLink(*l);
  links_.clear();
  for (const int fd : orphans_) ::close(fd);
  orphans_.clear();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
  std::lock_guard<std::mutex> lock(mutex_);
  // Set here also for an end by lifetime, so that request() returns instead of waiting for a loop
  // that is gone.
  stop_ = true;
  done_.notify_all();
}

int ServerSidePortOf(DbConnection& connection, qint64 session) {
  DbQuery q(connection, QStringLiteral("SELECT SUBSTRING_INDEX(host, ':', -1) FROM information_schema.processlist "
                                       "WHERE id = :session"));
  q.setInt(QStringLiteral("session"), session);
  q.open();
  return q.isEmpty() ? 0 : q.value(0, 0).toInt();
}

// Asks about the connection's own session, so the query itself travels over the link in question
// and counts as a command there.
int ServerSidePort(DbConnection& connection) {
  DbQuery q(connection, QStringLiteral("SELECT SUBSTRING_INDEX(host, ':', -1) FROM information_schema.processlist "
                                       "WHERE id = CONNECTION_ID()"));
  q.open();
  return q.value(0, 0).toInt();
}
