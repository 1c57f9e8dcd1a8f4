/*
 * Keeps every live Window in a process-wide set and keeps top-level windows in a list in creation
 * order, both under one mutex. A handle is just the Window's address, so it can be checked against
 * the set before use. Construction registers a window. Destruction unregisters it and clears the
 * attached CWnd's handle. Children are owned by their parent and die with it.
 */
#include "Window.h"

#include "CWnd.h"

#include <mutex>
#include <unordered_set>
#include <vector>

namespace {

// Never destroyed: windows may be static objects of modules that unload last.
std::mutex& RegistryMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::unordered_set<const Window*>& Registry()
{
    static auto* windows = new std::unordered_set<const Window*>;
    return *windows;
}

std::vector<Window*>& TopLevels()
{
    static auto* windows = new std::vector<Window*>;
    return *windows;
}

} // namespace

Window::Window(Kind k, Window* p) : kind(k), parent(p)
{
    std::lock_guard lock(RegistryMutex());
    Registry().insert(this);
    if (kind == Kind::TopLevel)
        TopLevels().push_back(this);
}

Window::~Window()
{
    // Cleared before the lock is taken, because each child's destructor locks the same
    // non-recursive mutex.
    m_children.clear();
    // Leaves the attached object without a handle to this destroyed window.
    if (m_object)
        m_object->m_hWnd = nullptr;
    std::lock_guard lock(RegistryMutex());
    Registry().erase(this);
    std::erase(TopLevels(), this);
}

Window* Window::FromHandle(HWND handle)
{
    auto* window = reinterpret_cast<Window*>(handle);
    std::lock_guard lock(RegistryMutex());
    // A stale handle is only compared, never dereferenced, until the lookup says it is live.
    return handle && Registry().count(window) ? window : nullptr;
}

Window* Window::LastTopLevel()
{
    std::lock_guard lock(RegistryMutex());
    return TopLevels().empty() ? nullptr : TopLevels().back();
}

Window* Window::AddControl(const DialogControl& control)
{
    auto child = std::make_unique<Window>(Kind::Control, this);
    child->id = control.id;
    child->control = control.kind;
    child->text = control.text;
    child->style = control.style;
    child->enabled = !(control.style & WS_DISABLED);
    child->items = control.items;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

Window* Window::Child(int childId) const
{
    // When ids repeat, the first control with the id wins.
    for (const auto& child : m_children)
        if (child->id == childId)
            return child.get();
    return nullptr;
}

std::vector<Window*> Window::RadioGroup()
{
    std::vector<Window*> group;
    if (!parent)
        return group;
    const auto& siblings = parent->m_children;
    size_t at = 0;
    while (at < siblings.size() && siblings[at].get() != this)
        ++at;
    // Back to the control that starts the group, then on to the next group.
    size_t first = at;
    // Example: siblings A (WS_GROUP), B, C (WS_GROUP) and D are all radio buttons. For B, the walk
    // back stops at A, and collecting A and B stops at C.
    while (first > 0 && !(siblings[first]->style & WS_GROUP))
        --first;
    for (size_t i = first; i < siblings.size(); ++i) {
        if (i > first && (siblings[i]->style & WS_GROUP))
            break;
        if (siblings[i]->control == ControlKind::RadioButton)
            group.push_back(siblings[i].get());
    }
    return group;
}

CWnd* Window::Object()
{
    if (m_object)
        return m_object;
    // Made once and reused, so repeated calls return the same temporary object.
    if (!m_temporary) {
        m_temporary = std::make_unique<CWnd>();
        m_temporary->m_hWnd = handle();
    }
    return m_temporary.get();
}

void Window::Detach(CWnd* object)
{
    // Only the attached object detaches itself; a stale Detach from another object leaves the
    // current one in place.
    if (m_object == object)
        m_object = nullptr;
}
