#pragma once
// The copper of a subscriber loop, by conductor diameter. One table for the
// length estimate of the analysis and for the simulated router's line, so
// that both speak of the same cable.

#include <optional>
#include <span>

struct TCableGauge {
  double DiameterMm;
  // Loop attenuation at 1 MHz, dB per km. Taken from the attenuation model of
  // German local-loop cables with polyethylene insulation,
  //   a(f) = k1 + k2 * (f / 1 MHz)^k3   dB/km,
  // (Pollakowski and Wellhausen, "Eigenschaften symmetrischer
  // Ortsanschlusskabel im Frequenzbereich bis 30 MHz", 1995; the k parameters
  // are tabulated in LNTwww, "Properties of Balanced Copper Pairs"):
  //   0.4 mm: k1 5.1, k2 14.3;  0.5 mm: k1 4.4, k2 10.8;  0.6 mm: k1 3.8, k2 9.2.
  // At 1 MHz the attenuation is k1 + k2.
  double DbPerKmAt1MHz;
  // How fast a signal runs along the pair, as a part of the speed of light,
  // for the length of a bridged tap from its notches: the phase velocity
  // over 2 to 8 MHz, where taps of 10 to 100 m cut their first notches, of
  // the primary-constant (RLCG) models of polyethylene-insulated pairs of
  // ANSI T1.417, also used by ITU-T G.996.1 for its test loops:
  // 26 AWG (0.4 mm) 0.644 to 0.668, 24 AWG (0.5 mm) 0.663 to 0.677.
  // For 0.6 mm, with no such model at hand, the 0.5 mm figure: the velocity
  // is set by the insulation far more than by the copper.
  double VelocityFactor;
};

constexpr double DefaultGaugeMm = 0.5;
// The usual figure for a polyethylene-insulated pair, for lines of no known
// gauge.
inline constexpr double DefaultVelocityFactor = 0.67;

std::span<const TCableGauge> CableGauges();
// The gauge of the table with this diameter (to 0.01 mm), none for others.
std::optional<TCableGauge> FindCableGauge(double ADiameterMm);
