#!/usr/bin/python3
"""A mail submission server on 127.0.0.1 for the platform tests, as strict as a real one:
STARTTLS before anything else, and a login (only after STARTTLS) before any mail.

    smtp_server.py --cert server.pem --key server.key --user USER --password PASSWORD
                   --out DIR [--port N] [--starttls offered|absent|refused] [--delay-s S]

Each mail taken is written to DIR as message-NNNN.json (written whole, then renamed into place,
so a reader never sees half of one): the envelope, the login name, the raw message, and the
subject and body as Python's mail parser reads them (body line ends as "\\n"). Prints
"READY <port>" once listening (port 0, the default, lets the system choose). Exits when its
standard input closes, so a test that dies takes its server along.

For the tests of a server that cannot be trusted or is slow: --starttls absent offers no STARTTLS
(and would take a login in the clear), --starttls refused offers it and answers it with 454;
--delay-s S waits S seconds before it answers the first EHLO. Every AUTH command that reaches the
server is noted in DIR/auth-attempts.txt, one line each, whether or not it succeeds.
"""

import argparse
import asyncio
import email
import email.policy
import json
import logging
import os
import ssl
import sys
import threading

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Keeper:
    def __init__(self, out):
        self.out = out
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        body = message.get_content() if not message.is_multipart() else ""
        self.count += 1
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": session.auth_data.login.decode("utf-8", "replace") if session.auth_data else None,
            "raw": raw.decode("utf-8", "replace"),
            "headers": [[k, str(v)] for k, v in message.items()],
            "subject": str(message.get("Subject", "")),
            "body": body.replace("\r\n", "\n"),
        }
        name = os.path.join(self.out, "message-%04d.json" % self.count)
        with open(name + ".tmp", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.replace(name + ".tmp", name)
        return "250 OK"


def authenticator(user, password):
    def check(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == user.encode() and auth_data.password == password.encode())
        if not ok:
            return AuthResult(success=False, handled=False)  # answers 535, as real servers do
        return AuthResult(success=True, auth_data=auth_data)
    return check


class TestSMTP(SMTP):
    """aiosmtpd's SMTP with the test's faults: a slow EHLO, a refused STARTTLS, noted logins."""

    def __init__(self, *args, starttls_refused=False, delay_s=0.0, auth_log=None, **kwargs):
        super().__init__(*args, **kwargs)
        self.starttls_refused = starttls_refused
        self.delay_s = delay_s
        self.auth_log = auth_log

    async def smtp_EHLO(self, hostname):
        if self.delay_s:
            await asyncio.sleep(self.delay_s)
            self.delay_s = 0
        await super().smtp_EHLO(hostname)

    async def smtp_STARTTLS(self, arg):
        if self.starttls_refused:
            await self.push("454 4.7.0 TLS not available due to temporary reason")
            return
        await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        with open(self.auth_log, "a", encoding="utf-8") as f:
            f.write("AUTH %s\n" % (arg or "").split(" ")[0])
        await super().smtp_AUTH(arg)


def exit_when_stdin_closes():
    while sys.stdin.buffer.read(4096):
        pass
    os._exit(0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--starttls", choices=["offered", "absent", "refused"], default="offered")
    parser.add_argument("--delay-s", type=float, default=0.0)
    args = parser.parse_args()
    # aiosmtpd warns on every login about a field it fills in itself, and prints a traceback for
    # every client that refuses our certificate, which some tests do on purpose.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    os.makedirs(args.out, exist_ok=True)

    tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    tls.load_cert_chain(args.cert, args.key)
    keeper = Keeper(args.out)
    check = authenticator(args.user, args.password)

    # The SMTP protocol on a plain asyncio server rather than aiosmtpd's Controller: the
    # Controller cannot listen on port 0 and report the port the system chose.
    # Without STARTTLS the server is the one a careful client must not log in to: it takes a
    # login in the clear.
    absent = args.starttls == "absent"
    auth_log = os.path.join(args.out, "auth-attempts.txt")

    def session():
        return TestSMTP(keeper, hostname="localhost", tls_context=None if absent else tls,
                        require_starttls=not absent, auth_required=True, auth_require_tls=not absent,
                        authenticator=check, starttls_refused=args.starttls == "refused",
                        delay_s=args.delay_s, auth_log=auth_log)

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(session, host="127.0.0.1", port=args.port))
    threading.Thread(target=exit_when_stdin_closes, daemon=True).start()
    print("READY", server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
