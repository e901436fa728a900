#include "tools/check/command_options.h"

namespace check {

SharedOptions::SharedOptions(QCommandLineParser& parser)
    : tolerance_("tolerance", "How far apart, in metres, positions that should be one may lie (default 5).", "metres", "5"),
      datum_("japan-datum", "The datum of the \"19座標系\" zones: jgd2011 (default), jgd2000 or tokyo.", "datum", "jgd2011")
{
    parser.addOptions({tolerance_, datum_});
}

bool SharedOptions::Read(const QCommandLineParser& parser, sheets::CheckOptions& check, crs::ConversionSettings& conversion) const
{
    bool number = false;
    check.toleranceMetres = parser.value(tolerance_).toDouble(&number);
    const QString datum = parser.value(datum_).toLower();
    if (datum == "jgd2011")
        conversion.japanDatum = crs::JapanDatum::Jgd2011;
    else if (datum == "jgd2000")
        conversion.japanDatum = crs::JapanDatum::Jgd2000;
    else if (datum == "tokyo")
        conversion.japanDatum = crs::JapanDatum::Tokyo;
    else
        return false;
    return number && check.toleranceMetres >= 0;
}

}  // namespace check
