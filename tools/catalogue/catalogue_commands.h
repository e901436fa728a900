#pragma once
// sorvanta-catalogue's commands over a store. Each returns the exit status: 0 done, 1 a file
// refused (a second, different file for a sheet already in, without --replace; or given twice),
// 2 a file that cannot be read as a dataset or placed (nothing is added then), 3 the catalogue
// could not be read or written.

#include "tools/catalogue/catalogue_store.h"

#include <ostream>
#include <string>
#include <vector>

namespace catalogue {

struct AddOptions {
    std::string datum;  // of the files' "19座標系" zones; empty for the catalogue's
    bool replace = false;
    std::string scan;
    std::string addedBy, addedAt;  // the login name and the time, UTC, as ISO 8601
    double toleranceMetres = 5;
};

// Fills addedBy with the login name of the user running the process, from the system's own
// records, and addedAt with the time now.
void StampAdder(AddOptions& options);

int Init(Store& store, const Settings& settings, std::ostream& out, std::ostream& err);
int Add(Store& store, const std::vector<std::string>& files, const AddOptions& options, std::ostream& out, std::ostream& err);
int Status(Store& store, std::ostream& out, std::ostream& err);
struct ExportOptions {
    std::string output;
    bool overwrite = false;  // replace an output in the way that is not an export's
    bool rfc7946 = true;     // GeoJSON in WGS 84 with no CRS member; else on the catalogue's datum
    bool force = false;      // export despite sheets with errors
};

// What sorvanta-export writes, for every sheet of the catalogue, written aside and moved into
// place when complete; its exit statuses. Sheets with errors among their findings stop it (1,
// their errors printed) unless `force`, as the checker's errors stop sorvanta-export.
int Export(Store& store, const ExportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace catalogue
