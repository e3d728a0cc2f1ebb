#pragma once
#include <cstdint>
#include <string>

// The machine fingerprint sent with every record (key fdg): 10 upper-case hex digits.

// A stable 32-bit number of this installation: the first 32 bits of the MD5 of the
// system's machine identity (/etc/machine-id, or D-Bus's copy of it), so the identity
// itself never leaves the machine. 0 when neither file can be read.
int32_t SerieEquipo();

// The fingerprint of a serial number (the scrambled last digits of its decimal text).
std::string HuellaDeSerie(int32_t Serie);

// HuellaDeSerie(SerieEquipo()), worked out once.
const std::string& HuellaEquipo();
