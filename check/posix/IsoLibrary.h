// libisofs for one image: started and ended with the image's work, names
// read and written as UTF-8 whatever the machine's locale, and its messages
// kept for the report instead of printed.
#pragma once

#include <stdint.h>  // libisofs.h uses the C integer types without including them
#define LIBISOFS_WITHOUT_LIBBURN yes  // the image is read from libisofs's own burn_source
#include <libisofs/libisofs.h>

#include <memory>
#include <string>
#include <vector>

class IsoLibrary {
public:
  IsoLibrary();
  ~IsoLibrary();
  IsoLibrary(const IsoLibrary&) = delete;
  IsoLibrary& operator=(const IsoLibrary&) = delete;

  bool Ready() const { return ready_; }
  // The messages since the last call: those of SORRY and above are failures.
  struct Message {
    bool failure = false;
    std::wstring text;
  };
  std::vector<Message> TakeMessages();

private:
  bool ready_ = false;
};

// A libisofs error code as a sentence.
std::wstring IsoError(int code);

struct ImageUnref {
  void operator()(IsoImage* image) const { iso_image_unref(image); }
};
using IsoImagePtr = std::unique_ptr<IsoImage, ImageUnref>;
