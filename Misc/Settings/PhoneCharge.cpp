/*
 * Holds one tariff entry. Chainable setters fill it; equality looks at the description and region,
 * and key at the description alone.
 */
#include "PhoneCharge.h"

CPhoneCharge::CPhoneCharge()
    : m_unitCost(12), m_unitLength(0), m_region(0), m_days(0), m_startTime(0, 0, 0),
      m_endTime(23, 59, 59)
{
}

CPhoneCharge::CPhoneCharge(const char* description, int unitCost, int unitLength, int region,
                           int days, const ITime& startTime, const ITime& endTime)
    : m_description(description), m_unitCost(unitCost), m_unitLength(unitLength),
      m_region(region), m_days(days), m_startTime(startTime), m_endTime(endTime)
{
}

CPhoneCharge::~CPhoneCharge() = default;

CPhoneCharge& CPhoneCharge::SetDescription(const char* description)
{
    m_description = description;
    return *this;
}

CPhoneCharge& CPhoneCharge::SetUnitCost(int unitCost)
{
    m_unitCost = unitCost;
    return *this;
}

CPhoneCharge& CPhoneCharge::SetUnitLength(int unitLength)
{
    m_unitLength = unitLength;
    return *this;
}

CPhoneCharge& CPhoneCharge::SetRegion(int region)
{
    m_region = region;
    return *this;
}

CPhoneCharge& CPhoneCharge::SetDays(int days)
{
    m_days = days;
    return *this;
}

CPhoneCharge& CPhoneCharge::SetStartTime(const ITime& startTime)
{
    m_startTime = startTime;
    return *this;
}

CPhoneCharge& CPhoneCharge::SetEndTime(const ITime& endTime)
{
    m_endTime = endTime;
    return *this;
}

// Unit cost, unit length, days and time window are ignored. Two entries that differ only in their
// hours compare equal.
bool operator==(const CPhoneCharge& a, const CPhoneCharge& b)
{
    return a.Description() == b.Description() && a.Region() == b.Region();
}

bool operator!=(const CPhoneCharge& a, const CPhoneCharge& b)
{
    return !(a == b);
}

// Two entries with one description and different regions give the same key, although == tells them
// apart.
const IString& key(const CPhoneCharge& charge)
{
    return charge.Description();
}
