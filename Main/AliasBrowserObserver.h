#pragma once
// CAliasBrowserObserver: the alias list's observer of the browsers it opened;
// it hands every notification of a browser window to the list.

#include "IObserver.h"

class CAliasContainer;

class CAliasBrowserObserver : public IObserver {
public:
    explicit CAliasBrowserObserver(CAliasContainer& container) : m_container(container) {}

protected:
    IObserver& dispatchNotificationEvent(const INotificationEvent& event) override;

private:
    CAliasContainer& m_container;
};
