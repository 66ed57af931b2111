#include "reports/engine/registry.h"

#include <algorithm>

namespace stok::reports {

ReportRegistry &ReportRegistry::instance()
{
    static ReportRegistry registry;
    return registry;
}

void ReportRegistry::add(ReportEntry entry)
{
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const ReportEntry &e) { return e.name == entry.name; });
    if (at != m_entries.end())
        m_entries.erase(at);
    const auto before = std::find_if(m_entries.begin(), m_entries.end(),
                                     [&](const ReportEntry &e) { return e.name > entry.name; });
    m_entries.insert(before, std::move(entry));
}

const ReportEntry *ReportRegistry::find(QStringView name) const
{
    for (const ReportEntry &e : m_entries) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

} // namespace stok::reports
