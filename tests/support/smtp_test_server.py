#!/usr/bin/python3
"""A throw-away SMTP server on 127.0.0.1 for the mail tests and the bulk benchmark.

Run under Debian's /usr/bin/python3 (aiosmtpd is a Debian package). It serves implicit TLS
(--mode smtps) or plain SMTP with a required STARTTLS (--mode starttls), asks for a login
(AUTH PLAIN/LOGIN with --user and --password), and can refuse recipients (--refuse, a text the
address contains) or every login (--refuse-login). Every message accepted is written to the
output folder as NNNNN.eml (the bytes received) and NNNNN.json (envelope); every command the
client sent is a line of events.log. The port is printed as "PORT <n>" once the server listens;
it stops when its standard input closes.
"""
import argparse
import asyncio
import json
import os
import ssl
import sys
import threading

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

parser = argparse.ArgumentParser()
parser.add_argument("--dir", required=True)
parser.add_argument("--mode", choices=["smtps", "starttls"], required=True)
parser.add_argument("--cert", required=True)
parser.add_argument("--key", required=True)
parser.add_argument("--user", default="")
parser.add_argument("--password", default="")
parser.add_argument("--refuse", action="append", default=[])
parser.add_argument("--refuse-login", action="store_true")
parser.add_argument("--no-size", action="store_true")
args = parser.parse_args()

events_lock = threading.Lock()
counter = [0]


def event(text):
    with events_lock:
        with open(os.path.join(args.dir, "events.log"), "a", encoding="utf-8") as f:
            f.write(text + "\n")


class Handler:
    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        event("EHLO")
        session.host_name = hostname
        return responses

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        event("MAIL " + address + "".join(" " + o for o in mail_options))
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        event("RCPT " + address)
        if any(r in address for r in args.refuse):
            return "550 5.1.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        counter[0] += 1
        name = os.path.join(args.dir, "%05d" % counter[0])
        with open(name + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(name + ".json", "w", encoding="utf-8") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "options": envelope.mail_options}, f)
        event("DATA")
        return "250 Message accepted"

    async def handle_QUIT(self, server, session, envelope):
        event("QUIT")
        return "221 Bye"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (not args.refuse_login and isinstance(auth_data, LoginPassword)
          and auth_data.login.decode() == args.user and auth_data.password.decode() == args.password)
    event("AUTH %s %s" % (mechanism, "ok" if ok else "refused"))
    return AuthResult(success=ok, handled=False)


def main():
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    size = None if args.no_size else 33554432

    def factory():
        common = dict(hostname="lumarin-test", authenticator=authenticator, auth_required=bool(args.user),
                      data_size_limit=size, decode_data=False)
        if args.mode == "starttls":
            return SMTP(Handler(), tls_context=context, require_starttls=True, **common)
        return SMTP(Handler(), auth_require_tls=False, **common)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        factory, "127.0.0.1", 0, ssl=context if args.mode == "smtps" else None))
    port = server.sockets[0].getsockname()[1]
    print("PORT %d" % port, flush=True)

    def watch_stdin():
        sys.stdin.read()
        loop.call_soon_threadsafe(loop.stop)

    threading.Thread(target=watch_stdin, daemon=True).start()
    loop.run_forever()


main()
