// The base of objects that take commands through a message map: a static
// table per class of {notification, control id, handler}, chained to the
// base class's table.
#pragma once

#include "WinTypes.h"

class CCmdTarget;
// Handlers take no arguments and return nothing. ON_CONTROL casts a derived class's member pointer
// to this type, and OnCmdMsg calls it on this.
typedef void (CCmdTarget::*AFX_PMSG)();

// The fields run code first, then id, matching the order ON_CONTROL writes them in its braced
// initializer.
struct AFX_MSGMAP_ENTRY
{
    UINT nCode;
    UINT nID;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    // Null only in CCmdTarget's root map, which ends the chain.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget
{
  public:
    virtual ~CCmdTarget() = default;
    // Virtual so that OnCmdMsg, called through a base pointer, starts at the most derived class's
    // map; DECLARE_MESSAGE_MAP overrides it.
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
    // Calls the first handler in the map chain for this notification code and
    // control id; FALSE when there is none.
    BOOL OnCmdMsg(UINT nID, int nCode);

  protected:
    // Each class using DECLARE_MESSAGE_MAP hides this with its own static.
    // TheBaseClass::GetThisMessageMap in BEGIN_MESSAGE_MAP therefore names the base class's table.
    static const AFX_MSGMAP* GetThisMessageMap();
};

#define DECLARE_MESSAGE_MAP()                                                                                \
  protected:                                                                                                 \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens the entries array. The ON_ entries that follow and END_MESSAGE_MAP complete it, so the
// three must appear together, in that order, in one source file.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                        \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                          \
    {                                                                                                        \
        typedef baseClass TheBaseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY entries[] = {

// Closes the array with the null terminator and builds a map that points at the base class's
// table. Both are function-local statics, built once on first use.
#define END_MESSAGE_MAP()                                                                                    \
    {                                                                                                        \
        0, 0, nullptr                                                                                        \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, &entries[0]};                           \
    return &map;                                                                                             \
    }

// memberFxn must name a member function taking no arguments of a class derived from CCmdTarget, or
// the static_cast to AFX_PMSG does not compile.
#define ON_CONTROL(code, id, memberFxn)                                                                      \
    {static_cast<UINT>(code), static_cast<UINT>(id), static_cast<AFX_PMSG>(memberFxn)},
// ON_COMMAND uses the BN_CLICKED code, so a command and a button click with the same id match the
// same entry.
#define ON_COMMAND(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
