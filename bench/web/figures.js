// What the browser benchmarks share: a run's figures and the machine's load beside them.
'use strict';
const os = require('os');

// The load average over 1, 5 and 15 minutes, as uptime prints it.
const loadAverage = () => os.loadavg().map((load) => load.toFixed(2)).join(' ');

// Median, p90, p99, max and mean of `values` (in any order).
function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (fraction) => sorted[Math.min(sorted.length - 1, Math.round(fraction * (sorted.length - 1)))];
  return { median: at(0.5), p90: at(0.9), p99: at(0.99), max: sorted[sorted.length - 1],
    mean: sorted.reduce((a, b) => a + b, 0) / sorted.length };
}

module.exports = { loadAverage, summary };
