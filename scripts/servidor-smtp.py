#!/usr/bin/python3
"""Throwaway SMTP server for the tests.

Accepts every message on 127.0.0.1:<port> and stores it in <folder> as
<n>.eml (the data as received) beside <n>.json (the envelope: sender and
recipients). AUTH LOGIN and PLAIN accept the account "rh" with the password
"abc123" and refuse anything else; a recipient whose address begins with
"recusado" is refused with 550. Runs until it is terminated.
"""
import json
import os
import signal
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

USUARIO, SENHA = b"rh", b"abc123"


class Guardar:
    def __init__(self, pasta):
        self.pasta = pasta
        self.numero = 0
        self.trava = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("recusado"):
            return "550 5.1.1 Destinatario recusado"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with self.trava:
            self.numero += 1
            base = os.path.join(self.pasta, "%06d" % self.numero)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(base + ".json.tmp", "w") as f:
            json.dump({"de": envelope.mail_from, "para": envelope.rcpt_tos,
                       "autenticado": bool(session.authenticated)}, f)
        os.rename(base + ".json.tmp", base + ".json")
        return "250 Mensagem aceita"


def autenticar(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == USUARIO and auth_data.password == SENHA
    return AuthResult(success=ok, handled=False)


def main():
    porta, pasta = int(sys.argv[1]), sys.argv[2]
    os.makedirs(pasta, exist_ok=True)
    controle = Controller(Guardar(pasta), hostname="127.0.0.1", port=porta, authenticator=autenticar,
                          auth_require_tls=False, auth_required=False)
    controle.start()
    print("pronto", flush=True)
    parar = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: parar.set())
    signal.signal(signal.SIGINT, lambda *_: parar.set())
    parar.wait()
    controle.stop()


if __name__ == "__main__":
    main()
