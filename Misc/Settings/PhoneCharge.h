#pragma once
// CPhoneCharge: one telephone tariff entry: what a charge unit costs and how long
// it lasts, for one tariff region, one kind of day and one daily time window.

#include "IString.h"
#include "ITime.h"

#include <cstdint>

class CPhoneCharge {
public:
    // An unnamed entry of 12 per unit, the unit length 0, region 0, working days,
    // the whole day from 00:00:00 to 23:59:59.
    CPhoneCharge();
    CPhoneCharge(const char* description, int unitCost, int unitLength, int region, int days,
                 const ITime& startTime, const ITime& endTime);
    CPhoneCharge(const CPhoneCharge&) = default;
    CPhoneCharge& operator=(const CPhoneCharge&) = default;
    virtual ~CPhoneCharge();

    CPhoneCharge& SetDescription(const char* description);
    CPhoneCharge& SetUnitCost(int unitCost);
    CPhoneCharge& SetUnitLength(int unitLength);
    CPhoneCharge& SetRegion(int region);
    CPhoneCharge& SetDays(int days);
    CPhoneCharge& SetStartTime(const ITime& startTime);
    CPhoneCharge& SetEndTime(const ITime& endTime);

    // The name shown to the user; the key.
    const IString& Description() const { return m_description; }
    // Hundredths of the currency unit.
    int UnitCost() const { return m_unitCost; }
    // Tenths of a second.
    int UnitLength() const { return m_unitLength; }
    // Index into the configured region names, matched against an alias's phone zone.
    int Region() const { return m_region; }
    // 0 working days (Monday to Friday), 1 weekend, 2 every day.
    int Days() const { return m_days; }
    const ITime& StartTime() const { return m_startTime; }
    // Earlier than the start when the window runs over midnight.
    const ITime& EndTime() const { return m_endTime; }

private:
    IString m_description;
    int32_t m_unitCost;
    int32_t m_unitLength;
    int32_t m_region;
    int32_t m_days;
    ITime m_startTime;
    ITime m_endTime;
};

// Keyed by the description alone, yet equal only when description and region are.
bool operator==(const CPhoneCharge& a, const CPhoneCharge& b);
bool operator!=(const CPhoneCharge& a, const CPhoneCharge& b);

const IString& key(const CPhoneCharge& charge);
