#pragma once

#include "sdk/messenger_a/QuenmarLoginDelegate.h"

#include <optional>
#include <string>

class QuenmarOAuth;

// The login delegate of an incremental or repeated authorisation: it reports the action of a success and
// turns the outcome into the authorisation object's update callbacks.
class QuenmarIncrAuthLogic : public QuenmarLoginDelegate {
public:
    explicit QuenmarIncrAuthLogic(QuenmarOAuth* oauth) : m_quenmarOAuth(oauth) {}

    QuenmarOAuth* quenmarOAuth() const { return m_quenmarOAuth; }
    const std::optional<std::string>& reportAction() const { return m_reportAction; }

    bool respondsTo(Method method) const override { return method == Method::SetReportAction; }
    void setReportAction(const std::optional<std::string>& action) override { m_reportAction = action; }
    void quenmarDidLogin() override;
    void quenmarDidNotLogin(bool cancelled) override;
    void quenmarDidNotNetWork() override;

private:
    QuenmarOAuth* m_quenmarOAuth;
    std::optional<std::string> m_reportAction;
};
