// The start-up files a user or an installer may have changed: the agreement text and Other.dat.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "shell/contract.h"
#include "shell/startup_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)ReadOtherDat(bytes);
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz_agreement_" + std::to_string(getpid()) + ".dat");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    TForm2 form;
    form.LoadAgreement(file);
    return 0;
}
