/*
 * Keeps a process-wide registry of class records keyed by UUID and by name. Each ON_ClassId adds
 * itself when constructed and removes itself when destroyed, and the static ClassId look-ups
 * search the same two maps. emplace never replaces an entry, so with a duplicate UUID or name the
 * record registered first stays the one found.
 */
#include "ON_ClassId.h"

#include <cstring>
#include <map>
#include <string>

namespace {

struct Registry
{
    std::map<ON_UUID, const ON_ClassId*, ON_UuidLess> byUuid;
    // std::less<> lets a look-up use a string_view without building a std::string; the key stored
    // is a copy of the name.
    std::map<std::string, const ON_ClassId*, std::less<>> byName;
};

// Built on first use so records in any translation unit can register
// during static initialisation.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

ON_ClassId::ON_ClassId(const char* class_name, const ON_ClassId* base, const char* uuid,
                       CreateFunction create, CopyFunction copy)
    : m_class_name(class_name), m_base(base), m_uuid(ON_UuidFromString(uuid)), m_create(create), m_copy(copy)
{
    Registry& registry = TheRegistry();
    registry.byUuid.emplace(m_uuid, this);
    registry.byName.emplace(m_class_name, this);
}

// Classes of a library that is unloaded leave the registry with it.
ON_ClassId::~ON_ClassId()
{
    Registry& registry = TheRegistry();
    // The pointer check keeps a duplicate record, which never got into the map, from erasing the
    // entry of the record that did.
    if (const auto it = registry.byUuid.find(m_uuid); it != registry.byUuid.end() && it->second == this)
        registry.byUuid.erase(it);
    if (const auto it = registry.byName.find(std::string_view(m_class_name));
        it != registry.byName.end() && it->second == this)
        registry.byName.erase(it);
}

bool ON_ClassId::IsDerivedFrom(const ON_ClassId* base) const
{
    // Walks the base chain up to the record whose base is null; a null argument therefore returns
    // false.
    for (const ON_ClassId* c = this; c; c = c->m_base)
        if (c == base)
            return true;
    return false;
}

const ON_ClassId* ON_ClassId::ClassId(const ON_UUID& uuid)
{
    const Registry& registry = TheRegistry();
    const auto it = registry.byUuid.find(uuid);
    return it == registry.byUuid.end() ? nullptr : it->second;
}

const ON_ClassId* ON_ClassId::ClassId(const char* class_name)
{
    if (!class_name)
        return nullptr;
    const Registry& registry = TheRegistry();
    const auto it = registry.byName.find(std::string_view(class_name));
    return it == registry.byName.end() ? nullptr : it->second;
}
