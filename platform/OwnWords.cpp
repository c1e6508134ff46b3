#include "platform/OwnWords.h"

constinit const OwnWords OwnWords::kFrench{"fr", Texts{
#define OWN_WORD(name, text) std::string_view(text),
#include "platform/OwnWordList.h"
#undef OWN_WORD
}};
