// The id of a database object: a small value naming one record of one
// database. The default value is the null id.
#pragma once

#include "AcArray.h"
#include "AdeskTypes.h"

class AcDbDatabase;

class AcDbObjectId
{
  public:
    AcDbObjectId() = default;

    bool isNull() const { return m_database == 0; }
    // The database holding the object, or null for the null id or a database that is gone.
    AcDbDatabase* database() const
    {
        // Ids nearly always name objects of the database found last.
        return m_database != 0 && m_database == s_last.serial ? s_last.database : findDatabase();
    }
    bool isErased() const;

    bool operator==(const AcDbObjectId& other) const = default;
    bool operator<(const AcDbObjectId& other) const
    {
        return m_database != other.m_database ? m_database < other.m_database : m_index < other.m_index;
    }

    static const AcDbObjectId kNull;

    // Host side: the serial number of the database and the record index within it.
    AcDbObjectId(Adesk::UInt32 databaseSerial, Adesk::UInt32 index)
        : m_database(databaseSerial), m_index(index)
    {
    }
    Adesk::UInt32 databaseSerial() const { return m_database; }
    Adesk::UInt32 index() const { return m_index; }

  private:
    friend class AcDbDatabase;

    struct LastDatabase
    {
        Adesk::UInt32 serial;
        AcDbDatabase* database;
    };
    // Kept by AcDbDatabase::fromSerial, cleared when that database goes.
    static inline LastDatabase s_last{};

    AcDbDatabase* findDatabase() const;

    Adesk::UInt32 m_database = 0;
    Adesk::UInt32 m_index = 0;
};

using AcDbObjectIdArray = AcArray<AcDbObjectId>;
