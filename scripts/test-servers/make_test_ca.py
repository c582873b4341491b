#!/usr/bin/python3
"""Makes a throw-away CA and server certificates signed by it, for the loopback test servers.

    make_test_ca.py OUT_DIR [--cert NAME=HOST,HOST,...]...

writes OUT_DIR/ca.pem (what the game is told to trust) and, for every --cert, NAME.pem and
NAME.key. Without --cert it makes "server" for localhost and 127.0.0.1. Hosts that look like IP
addresses go into the certificate as IP entries, the rest as DNS names. Keys are P-256 (quick to
make) and live only as long as the test's temporary folder; nothing here is ever committed.
"""

import argparse
import ipaddress
import os
import subprocess
import sys


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def san_entry(host):
    try:
        ipaddress.ip_address(host)
        return "IP:" + host
    except ValueError:
        return "DNS:" + host


def make_ca(out):
    key, pem = os.path.join(out, "ca.key"), os.path.join(out, "ca.pem")
    openssl("req", "-x509", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
            "-nodes", "-keyout", key, "-out", pem, "-days", "2", "-subj", "/CN=Groundworks test CA",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return key, pem


def make_cert(out, name, hosts, ca_key, ca_pem):
    key, csr, pem = (os.path.join(out, name + ext) for ext in (".key", ".csr", ".pem"))
    ext = os.path.join(out, name + ".ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=" + ",".join(san_entry(h) for h in hosts) + "\n")
        f.write("basicConstraints=critical,CA:FALSE\n")
        f.write("keyUsage=critical,digitalSignature\n")
        f.write("extendedKeyUsage=serverAuth\n")
    openssl("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", key, "-out", csr, "-subj", "/CN=" + hosts[0])
    # A random serial: certificates of two CAs made in the same second must still differ.
    openssl("x509", "-req", "-in", csr, "-CA", ca_pem, "-CAkey", ca_key, "-set_serial",
            str(int.from_bytes(os.urandom(8), "big")), "-days", "2", "-extfile", ext, "-out", pem)
    os.remove(csr)
    os.remove(ext)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--cert", action="append", default=[], metavar="NAME=HOST,HOST")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    certs = args.cert or ["server=localhost,127.0.0.1"]
    try:
        ca_key, ca_pem = make_ca(args.out)
        for entry in certs:
            name, _, hosts = entry.partition("=")
            if not name or not hosts:
                parser.error("--cert wants NAME=HOST[,HOST...], got " + entry)
            make_cert(args.out, name, hosts.split(","), ca_key, ca_pem)
    except subprocess.CalledProcessError as e:
        sys.stderr.write("make_test_ca: openssl failed: " + e.stderr.decode(errors="replace"))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
