#include "window/AccessibleClient.h"

#include <optional>

namespace {

using accessible::Element;
using accessible::Tree;

static_assert(accessible::kRoleClient == ROLE_SYSTEM_CLIENT && accessible::kRoleStaticText == ROLE_SYSTEM_STATICTEXT &&
              accessible::kRolePushButton == ROLE_SYSTEM_PUSHBUTTON);
static_assert(accessible::kStateFocused == STATE_SYSTEM_FOCUSED && accessible::kStateReadOnly == STATE_SYSTEM_READONLY &&
              accessible::kStateHotTracked == STATE_SYSTEM_HOTTRACKED &&
              accessible::kStateTraversed == STATE_SYSTEM_TRAVERSED &&
              accessible::kStateFocusable == STATE_SYSTEM_FOCUSABLE);
static_assert(accessible::kSelf == CHILDID_SELF);

// The child a VARIANT names; only VT_I4 names one.
long IdIn(const VARIANT& child) { return child.vt == VT_I4 ? child.lVal : accessible::kNoChild; }

// VT_I4 `id`, or VT_EMPTY and S_FALSE for none.
HRESULT SetId(VARIANT* out, long id) {
  if (id == accessible::kNoChild) {
    out->vt = VT_EMPTY;
    return S_FALSE;
  }
  out->vt = VT_I4;
  out->lVal = id;
  return S_OK;
}

// The eight directions of Active Accessibility; the items stand in one
// column, so up and left lead to the previous one. Nothing for any other.
std::optional<accessible::Direction> DirectionOf(LONG direction) {
  switch (direction) {
    case NAVDIR_FIRSTCHILD:
      return accessible::Direction::First;
    case NAVDIR_LASTCHILD:
      return accessible::Direction::Last;
    case NAVDIR_PREVIOUS:
    case NAVDIR_UP:
    case NAVDIR_LEFT:
      return accessible::Direction::Previous;
    case NAVDIR_NEXT:
    case NAVDIR_DOWN:
    case NAVDIR_RIGHT:
      return accessible::Direction::Next;
    default:
      return std::nullopt;
  }
}

// Answers of a host that has gone.
constexpr HRESULT kGone = RPC_E_DISCONNECTED;

}  // namespace

ComPtr<AccessibleClient> AccessibleClient::Create(const AccessibilityLibraries& libraries, AccessibleHost& host) {
  return ComPtr<AccessibleClient>(new AccessibleClient(libraries, host));
}

HRESULT AccessibleClient::QueryInterface(REFIID id, void** object) {
  if (!object) return E_POINTER;
  if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG AccessibleClient::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG AccessibleClient::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT AccessibleClient::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT AccessibleClient::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT AccessibleClient::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT AccessibleClient::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

HRESULT AccessibleClient::Text(VARIANT child, BSTR* out, std::wstring Element::*field) const {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!host_) return kGone;
  const Tree tree = host_->DescribeMenu();
  const Element* element = tree.Find(IdIn(child));
  if (!element) return E_INVALIDARG;
  if ((element->*field).empty()) return S_FALSE;
  *out = libraries_.String(element->*field);
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT AccessibleClient::Number(VARIANT child, VARIANT* out, long Element::*field) const {
  if (!out) return E_POINTER;
  out->vt = VT_EMPTY;
  if (!host_) return kGone;
  const Tree tree = host_->DescribeMenu();
  const Element* element = tree.Find(IdIn(child));
  if (!element) return E_INVALIDARG;
  out->vt = VT_I4;
  out->lVal = element->*field;
  return S_OK;
}

HRESULT AccessibleClient::get_accParent(IDispatch** parent) {
  if (!parent) return E_POINTER;
  *parent = nullptr;
  return host_ ? libraries_.WindowObject(host_->Window(), parent) : kGone;
}

HRESULT AccessibleClient::get_accChildCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = 0;
  if (!host_) return kGone;
  *count = static_cast<LONG>(host_->DescribeMenu().children.size());
  return S_OK;
}

// The children are simple elements, not objects of their own.
HRESULT AccessibleClient::get_accChild(VARIANT child, IDispatch** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!host_) return kGone;
  const long id = IdIn(child);
  return id != accessible::kSelf && host_->DescribeMenu().Find(id) ? S_FALSE : E_INVALIDARG;
}

HRESULT AccessibleClient::get_accName(VARIANT child, BSTR* name) { return Text(child, name, &Element::name); }

HRESULT AccessibleClient::get_accValue(VARIANT, BSTR* value) {
  if (value) *value = nullptr;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleClient::get_accDescription(VARIANT child, BSTR* description) {
  return Text(child, description, &Element::description);
}

HRESULT AccessibleClient::get_accRole(VARIANT child, VARIANT* role) { return Number(child, role, &Element::role); }

HRESULT AccessibleClient::get_accState(VARIANT child, VARIANT* state) { return Number(child, state, &Element::state); }

HRESULT AccessibleClient::get_accHelp(VARIANT, BSTR* help) {
  if (help) *help = nullptr;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleClient::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
  if (file) *file = nullptr;
  if (topic) *topic = 0;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleClient::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  return Text(child, shortcut, &Element::shortcut);
}

// The keyboard's item while the window has the keyboard, else the client
// itself; nothing while another window has it.
HRESULT AccessibleClient::get_accFocus(VARIANT* child) {
  if (!child) return E_POINTER;
  child->vt = VT_EMPTY;
  if (!host_) return kGone;
  const Tree tree = host_->DescribeMenu();
  for (std::size_t i = 0; i < tree.children.size(); ++i)
    if (tree.children[i].state & accessible::kStateFocused) return SetId(child, static_cast<long>(i) + 1);
  return SetId(child, tree.client.state & accessible::kStateFocused ? accessible::kSelf : accessible::kNoChild);
}

HRESULT AccessibleClient::get_accSelection(VARIANT* children) {
  if (!children) return E_POINTER;
  children->vt = VT_EMPTY;
  return host_ ? S_FALSE : kGone;
}

HRESULT AccessibleClient::get_accDefaultAction(VARIANT child, BSTR* action) {
  return Text(child, action, &Element::defaultAction);
}

HRESULT AccessibleClient::accSelect(LONG, VARIANT) { return DISP_E_MEMBERNOTFOUND; }

HRESULT AccessibleClient::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
  if (!left || !top || !width || !height) return E_POINTER;
  *left = *top = *width = *height = 0;
  if (!host_) return kGone;
  const Tree tree = host_->DescribeMenu();
  const Element* element = tree.Find(IdIn(child));
  if (!element) return E_INVALIDARG;
  *left = element->location.left;
  *top = element->location.top;
  *width = element->location.width;
  *height = element->location.height;
  return S_OK;
}

HRESULT AccessibleClient::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  if (!end) return E_POINTER;
  end->vt = VT_EMPTY;
  if (!host_) return kGone;
  const std::optional<accessible::Direction> way = DirectionOf(direction);
  if (!way) return E_INVALIDARG;
  const Tree tree = host_->DescribeMenu();
  const long from = IdIn(start);
  if (!tree.Find(from)) return E_INVALIDARG;
  return SetId(end, tree.Navigate(from, *way));
}

HRESULT AccessibleClient::accHitTest(LONG x, LONG y, VARIANT* child) {
  if (!child) return E_POINTER;
  child->vt = VT_EMPTY;
  if (!host_) return kGone;
  return SetId(child, host_->DescribeMenu().ChildAt(x, y));
}

HRESULT AccessibleClient::accDoDefaultAction(VARIANT child) {
  if (!host_) return kGone;
  const Tree tree = host_->DescribeMenu();
  const Element* element = tree.Find(IdIn(child));
  if (!element) return E_INVALIDARG;
  if (!element->item) return DISP_E_MEMBERNOTFOUND;  // the client and the title do nothing
  host_->ActivateLater(element->item);
  return S_OK;
}

HRESULT AccessibleClient::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT AccessibleClient::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }
