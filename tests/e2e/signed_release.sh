#!/usr/bin/env bash
# The release zip, signed: a throw-away self-signed certificate made with
# openssl, the zip built with it the way the README says (a build folder of
# its own), time-stamped by a time-stamp authority of the test's own on the
# loopback address (tsa_server.py), then: both programs verify with
# osslsigncode, their time stamps too, a byte changed
# after signing fails verification, each signed program is the built one
# with the signature appended (version resource and manifest untouched, the
# launcher under its 300 KB budget before signing), the password appears in
# no log nor cache, and launcher-check sees a signature where there is one.
# The unsigned build says it is unsigned, and its zip's launcher is warned of.
#   signed_release.sh SOURCE BUILD_FOLDER VERSION UNSIGNED_ZIP [NATIVE_LAUNCHER_CHECK]
set -euo pipefail
source=$1 build=$2 version=$3 unsigned_zip=$4 checker=${5:-}

fail() { echo "FAIL: $*"; exit 1; }

keys=$build-keys
rm -rf "$build" "$keys"
mkdir -p "$keys"
openssl rand -hex 16 | tr -d '\n' >"$keys/password"
password=$(cat "$keys/password")
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$keys/key.pem" -out "$keys/cert.pem" -days 7 \
  -subj "/CN=Pelorin test signing" -addext "extendedKeyUsage=codeSigning" >/dev/null 2>&1 || fail "openssl req"
openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/cert.pem" -out "$keys/signing.p12" \
  -passout "file:$keys/password" >/dev/null 2>&1 || fail "openssl pkcs12"
rm "$keys/key.pem"
# The time-stamp authority: its own certificate, openssl's reply, a port of its own.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$keys/tsa.key" -out "$keys/tsa.pem" -days 7 \
  -subj "/CN=Pelorin test time stamps" -addext "extendedKeyUsage=critical,timeStamping" >/dev/null 2>&1 ||
  fail "openssl req (time stamps)"
cat "$keys/cert.pem" "$keys/tsa.pem" >"$keys/trusted.pem"
echo 01 >"$keys/tsa-serial"
cat >"$keys/tsa.cnf" <<CONFIG
[ tsa ]
default_tsa = test_tsa
[ test_tsa ]
serial = $keys/tsa-serial
crypto_device = builtin
signer_cert = $keys/tsa.pem
signer_key = $keys/tsa.key
signer_digest = sha256
default_policy = 1.3.6.1.4.1.4146.2.3
digests = sha256, sha384, sha512
accuracy = secs:1
ordering = yes
tsa_name = no
ess_cert_id_chain = no
ess_cert_id_alg = sha256
CONFIG
python3 "$(dirname "$0")/tsa_server.py" "$keys/tsa.cnf" 600 >"$keys/tsa-port" &
tsa_pid=$!
trap 'kill $tsa_pid 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do [ -s "$keys/tsa-port" ] && break; sleep 0.1; done
[ -s "$keys/tsa-port" ] || fail "the time-stamp authority did not start"
tsa_url=http://127.0.0.1:$(cat "$keys/tsa-port")/

log=$build.log
{
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-i686.cmake" \
    -DLAUNCHER_TESTS=OFF -DLAUNCHER_SIGN_PKCS12="$keys/signing.p12" \
    -DLAUNCHER_SIGN_PASSWORD_FILE="$keys/password" -DLAUNCHER_SIGN_CA_FILE="$keys/trusted.pem" \
    -DLAUNCHER_SIGN_TIMESTAMP_URL="$tsa_url" &&
    cmake --build "$build" -j 4 --target package -- -v
} >"$log" 2>&1 || { tail -n 40 "$log"; fail "the signed release build"; }
kill $tsa_pid 2>/dev/null || true
grep -qF "Release: launcher.exe and launcher-check.exe are signed with $keys/signing.p12, time-stamped by $tsa_url" "$log" ||
  fail "the configure step does not say what signs the release"
for place in "$log" "$build/CMakeCache.txt" "$build/sign-installed.cmake"; do
  ! grep -qF "$password" "$place" || fail "the password is in $place"
done

zip=$build/package/pelorin-menu-$version-win32.zip
[ -f "$zip" ] || fail "no $zip"
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $tsa_pid 2>/dev/null || true' EXIT
(cd "$work" && unzip -q "$zip") || fail "unzip"
folder=$work/pelorin-menu-$version-win32

for program in launcher.exe launcher-check.exe; do
  osslsigncode verify -CAfile "$keys/trusted.pem" -TSA-CAfile "$keys/trusted.pem" -in "$folder/$program" \
    >"$work/verify.log" 2>&1 || { cat "$work/verify.log"; fail "$program does not verify"; }
  grep -qF "Timestamp Server Signature verification: ok" "$work/verify.log" ||
    { cat "$work/verify.log"; fail "$program carries no verified time stamp"; }
  # A byte of the program changed after signing.
  cp "$folder/$program" "$work/changed.exe"
  python3 - "$work/changed.exe" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
data[0x600] ^= 0x01  # in the first section, well past the headers
open(path, "wb").write(data)
PY
  if osslsigncode verify -CAfile "$keys/trusted.pem" -TSA-CAfile "$keys/trusted.pem" -in "$work/changed.exe" \
    >"$work/verify.log" 2>&1; then
    cat "$work/verify.log"; fail "$program with a byte changed still verifies"
  fi
  # The built program, with only the checksum and the certificate table entry set, and the signature appended.
  python3 - "$build/$program" "$folder/$program" <<'PY' || fail "$program is not the built program with a signature appended"
import struct, sys
built, signed = (open(p, "rb").read() for p in sys.argv[1:3])
pe = struct.unpack_from("<I", built, 0x3C)[0]
optional = pe + 24
magic = struct.unpack_from("<H", built, optional)[0]
security = optional + (96 if magic == 0x10B else 112) + 8 * 4
allowed = set(range(optional + 64, optional + 68)) | set(range(security, security + 8))
if len(signed) <= len(built):
    sys.exit(f"signed {len(signed)} bytes, built {len(built)}")
changed = [i for i in range(len(built)) if built[i] != signed[i] and i not in allowed]
if changed:
    sys.exit(f"bytes changed at {changed[:10]}")
offset, size = struct.unpack_from("<II", signed, security)
if offset < len(built) or offset + size != len(signed):
    sys.exit(f"the certificate table at {offset} ({size} bytes) is not what was appended")
PY
done
size=$(stat -c %s "$build/launcher.exe")
[ "$size" -lt $((300 * 1024)) ] || fail "launcher.exe is $size bytes before signing, over its 300 KB budget"
echo "launcher.exe: $size bytes before signing, $(stat -c %s "$folder/launcher.exe") signed"

# Without a certificate: the build says so, and the zip's launcher carries no signature.
cmake -S "$source" -B "$build-unsigned" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-i686.cmake" \
  -DLAUNCHER_TESTS=OFF >"$build-unsigned.log" 2>&1 || { tail -n 20 "$build-unsigned.log"; fail "configure unsigned"; }
grep -qF "Release: launcher.exe and launcher-check.exe are NOT signed (no LAUNCHER_SIGN_PKCS12 given)" "$build-unsigned.log" ||
  fail "the unsigned build does not say so"
rm -rf "$build-unsigned" "$build-unsigned.log"
mkdir "$work/unsigned"
(cd "$work/unsigned" && unzip -q "$unsigned_zip") || fail "unzip $unsigned_zip"
if osslsigncode verify -in "$work/unsigned/pelorin-menu-$version-win32/launcher.exe" >/dev/null 2>&1; then
  fail "the unsigned zip's launcher.exe verifies"
fi

if [ -n "$checker" ]; then
  # launcher-check finds the signature in the signed release, and none in the unsigned one.
  "$checker" --strict "$folder" >"$work/signed.txt" || { cat "$work/signed.txt"; fail "the signed example does not pass --strict"; }
  set +e
  "$checker" --strict "$work/unsigned/pelorin-menu-$version-win32" >"$work/unsigned.txt"
  status=$?
  set -e
  [ $status = 1 ] && grep -qF "warning [launcher-unsigned]: launcher.exe carries no signature" "$work/unsigned.txt" ||
    { cat "$work/unsigned.txt"; fail "the unsigned example is not warned of (exit status $status)"; }
fi
echo "the signed release: all checks passed"
