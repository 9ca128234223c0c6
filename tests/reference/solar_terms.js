// Writes the instant of every solar term of 1949 to 2100 from manseryeok
// (its table of term times), one line a term:
//   year term seconds
// term counts the year's terms from 0 (소한, 285°) to 23 (동지, 270°);
// seconds are Unix seconds (UTC). Usage: node tests/reference/solar_terms.js OUTPUT
"use strict";

const fs = require("fs");

let manseryeok;
try {
    manseryeok = require("manseryeok");
} catch (error) {
    console.error("manseryeok is not installed: run 'bash scripts/install-deps.sh --reference-data'");
    process.exit(1);
}

const [output] = process.argv.slice(2);
if (!output) {
    console.error("usage: node solar_terms.js OUTPUT");
    process.exit(2);
}

const lines = [];
for (let year = 1949; year <= 2100; ++year) {
    for (let term = 0; term < 24; ++term) {
        const instant = manseryeok.getSolarTerm(year, term).date.getTime();
        lines.push(`${year} ${term} ${Math.round(instant / 1000)}`);
    }
}
fs.writeFileSync(output, lines.join("\n") + "\n");
