#include "platform/ProfileFile.h"

ProfileFile::ProfileFile(IProfileReader& reader, std::wstring path) : reader_(reader), path_(std::move(path)) {
  reader_.BeginReading(path_);
}

ProfileFile::~ProfileFile() { reader_.EndReading(path_); }
