// Whether a Windows program carries an Authenticode signature, read from its
// own headers: the PE's certificate table (data directory 4, the "security"
// entry, which holds a file offset, not an address) names a WIN_CERTIFICATE
// of the PKCS#7 kind. The signature's chain is not judged here: that is
// osslsigncode's or signtool's job.
#pragma once

#include <string_view>

enum class PeSignature {
  NotProgram,  // no MZ and PE headers: not a Windows program
  Unsigned,    // the certificate table is empty
  Damaged,     // the table points outside the file, or holds no PKCS#7 signature
  Signed,
};

// `bytes` from the start of the file; `whole` says they are all of it (a
// table past the bytes read is then outside the file).
PeSignature ReadPeSignature(std::string_view bytes, bool whole);
