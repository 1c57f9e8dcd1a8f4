/*
 * Implements the sharing rules for object table records. Copies of a record hold the same m_share,
 * a one-byte shared_ptr used only as a counter, so its use count tells how many records hold the
 * object. Release deletes an owned object only when that count is one.
 */
#include "ONX_Model_Object.h"

#include "ON_Object.h"

ONX_Model_Object::ONX_Model_Object() : m_share(std::make_shared<char>(0)) {}

ONX_Model_Object::ONX_Model_Object(const ONX_Model_Object& src)
    : m_object(src.m_object), m_bDeleteObject(src.m_bDeleteObject), m_attributes(src.m_attributes),
      m_share(src.m_share)
{
}

ONX_Model_Object& ONX_Model_Object::operator=(const ONX_Model_Object& src)
{
    // Records with the same counter already hold the same object, so only their attributes need
    // copying.
    if (this != &src && m_share != src.m_share) {
        Release();
        m_object = src.m_object;
        m_bDeleteObject = src.m_bDeleteObject;
        m_share = src.m_share;
    }
    m_attributes = src.m_attributes;
    return *this;
}

ONX_Model_Object::~ONX_Model_Object()
{
    Release();
}

// Deletes an owned object when no other copy of this record holds it.
void ONX_Model_Object::Release()
{
    if (m_bDeleteObject && m_object && m_share.use_count() == 1)
        delete m_object;
    m_object = nullptr;
    m_bDeleteObject = false;
    // A fresh counter detaches this record, so later copies and releases never count it against
    // the object it let go.
    m_share = std::make_shared<char>(0);
}
