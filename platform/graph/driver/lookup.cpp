// Which file a driver name stands for. It lives in the library rather than
// beside the file reader, which the driver assembler shares and which needs
// no DOS services.
#include "file.h"

#include "dos.h"

namespace graph::detail {

std::string find_driver_file(std::string_view path, std::string_view name) {
    return dos::find_file(driver_file_name(path, name));
}

}  // namespace graph::detail
