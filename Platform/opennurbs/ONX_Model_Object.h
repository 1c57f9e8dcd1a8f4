#pragma once

#include "ON_3dmObjectAttributes.h"

#include <memory>

class ON_Object;

// One record of a model's object table: the object and its attributes. When
// m_bDeleteObject is set the model owns the object; copies of a record share
// it, and the last copy to go deletes it.
class ONX_Model_Object
{
  public:
    ONX_Model_Object();
    ONX_Model_Object(const ONX_Model_Object& src);
    ONX_Model_Object& operator=(const ONX_Model_Object& src);
    ~ONX_Model_Object();

    const ON_Object* m_object = nullptr;
    bool m_bDeleteObject = false;
    ON_3dmObjectAttributes m_attributes;

  private:
    void Release();
    std::shared_ptr<char> m_share;
};
