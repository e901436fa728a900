#pragma once
// Readers and writers of single GIS properties: GisGetPen(link, index) reads "_pen$" of object
// index, GisSetPen(link, index, value) writes it. Each passes its own selector and property name to
// "GISGETSTR$ "/"GISGETINT& "/"GISGETFLT# " or "GISSETSTR "/"GISSETINT "/"GISSETFLT ".

#include "gislink/commands.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gislink {

// The kind of GIS object a property is read from; the program's own picks read System.
enum class PropertySelector : std::int16_t { Item = 0, Overlay = 1, System = 2 };

template <ReplyKind Kind>
struct GisProperty {
    PropertySelector selector;
    std::string_view name;

    auto Get(Link& link, std::int32_t index) const
    {
        const auto s = static_cast<std::int16_t>(selector);
        if constexpr (Kind == ReplyKind::Text)
            return GisGetStr(link, s, index, name);
        else if constexpr (Kind == ReplyKind::Int32)
            return GisGetInt(link, s, index, name);
        else
            return GisGetFlt(link, s, index, name);
    }

    template <class Value>
    void Set(Link& link, std::int32_t index, const Value& value) const
    {
        const auto s = static_cast<std::int16_t>(selector);
        if constexpr (Kind == ReplyKind::Text)
            GisSetStr(link, s, index, name, std::string_view(value));
        else if constexpr (Kind == ReplyKind::Int32)
            GisSetInt(link, s, index, name, static_cast<std::int32_t>(value));
        else
            GisSetFlt(link, s, index, name, static_cast<double>(value));
    }
};

#define GIS_PROPERTY(word, propertyName, propertySelector)                                              \
    inline constexpr GisProperty<ReplyKindOf(propertyName)> kProperty##word{propertySelector, propertyName}; \
    inline auto GisGet##word(Link& link, std::int32_t index) { return kProperty##word.Get(link, index); } \
    template <class Value>                                                                              \
    void GisSet##word(Link& link, std::int32_t index, const Value& value)                               \
    {                                                                                                   \
        kProperty##word.Set(link, index, value);                                                        \
    }
#include "gislink/properties.inc"
#undef GIS_PROPERTY

}  // namespace gislink
