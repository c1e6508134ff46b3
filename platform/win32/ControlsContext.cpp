#include "platform/win32/ControlsContext.h"

ControlsContext::Scope ControlsContext::Activate() {
  if (!tried_) {
    tried_ = true;
    ACTCTXW manifest{};
    manifest.cbSize = sizeof(manifest);
    manifest.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    manifest.hModule = module_;
    manifest.lpResourceName = MAKEINTRESOURCEW(manifestId_);
    context_.reset(::CreateActCtxW(&manifest));
  }
  return Scope(context_ ? context_.get() : nullptr);
}
