"""A time-stamp authority on the loopback address for the signing test:
answers RFC 3161 requests (HTTP POST) with `openssl ts -reply`, prints its
port, and ends by itself after the given seconds.
    tsa_server.py OPENSSL_TSA_CONFIG SECONDS"""

import http.server
import os
import subprocess
import sys
import tempfile
import time


class Authority(http.server.BaseHTTPRequestHandler):
    def do_POST(self):  # noqa: N802 - the name http.server calls
        query = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        with tempfile.TemporaryDirectory() as folder:
            request, reply = os.path.join(folder, "request.tsq"), os.path.join(folder, "reply.tsr")
            with open(request, "wb") as f:
                f.write(query)
            made = subprocess.run(["openssl", "ts", "-reply", "-config", sys.argv[1], "-queryfile", request,
                                   "-out", reply], capture_output=True, timeout=30)
            body = open(reply, "rb").read() if made.returncode == 0 else b""
        self.send_response(200 if body else 500)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    server = http.server.HTTPServer(("127.0.0.1", 0), Authority)
    server.timeout = 0.5
    print(server.server_address[1], flush=True)
    end = time.monotonic() + float(sys.argv[2])
    while time.monotonic() < end:
        server.handle_request()


if __name__ == "__main__":
    main()
