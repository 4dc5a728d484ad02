#pragma once

#include "HostedEffect.h"

#include <ostream>
#include <string>
#include <vector>

namespace PMA
{

// What a host learns about an effect, printed for people.
namespace EffectReport
{

// Name, vendor, versions, unique ID, category, flags, channels, tail and capabilities.
void printIdentity(HostedEffect& effect, std::ostream& out);

// Sets the rate and block size, resumes the effect, waits for its delay report and prints
// the initial delay before and after, with the number of audioMasterIOChanged calls.
void printResume(HostedEffect& effect, double sampleRate, int blockSize, std::ostream& out);

// Every parameter with name, label, current text and the texts it can take.
void printParameters(HostedEffect& effect, std::ostream& out);

void printPrograms(HostedEffect& effect, std::ostream& out);

// The distinct texts a parameter shows as its value moves from 0 to 1, in that order.
// The parameter is put back to its value afterwards.
std::vector<std::string> parameterTexts(HostedEffect& effect, int index);

std::string fourCharacterCode(int code);
std::string describeFlags(int flags);

// The capability queries that the report asks.
const std::vector<std::string>& capabilityQueries();

} // namespace EffectReport

} // namespace PMA
