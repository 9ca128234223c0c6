// Writes the official Korean lunar date of every solar day from 1 January
// 1900 to 31 December 2050 (korean-lunar-calendar, from the Korea Astronomy
// and Space Science Institute's tables), one line a day:
//   solar-year solar-month solar-day lunar-year lunar-month lunar-day leap(0/1)
// Usage: node tests/reference/lunar_days.js OUTPUT
"use strict";

const fs = require("fs");

let KoreanLunarCalendar;
try {
    KoreanLunarCalendar = require("korean-lunar-calendar");
} catch (error) {
    console.error("korean-lunar-calendar is not installed: run 'bash scripts/install-deps.sh --reference-data'");
    process.exit(1);
}

const [output] = process.argv.slice(2);
if (!output) {
    console.error("usage: node lunar_days.js OUTPUT");
    process.exit(2);
}

const calendar = new KoreanLunarCalendar();
const lines = [];
// Date.UTC walks the days with no time zone in the way.
for (let t = Date.UTC(1900, 0, 1); t <= Date.UTC(2050, 11, 31); t += 86400000) {
    const day = new Date(t);
    const [y, m, d] = [day.getUTCFullYear(), day.getUTCMonth() + 1, day.getUTCDate()];
    if (!calendar.setSolarDate(y, m, d)) {
        console.error(`korean-lunar-calendar refused ${y}-${m}-${d}`);
        process.exit(1);
    }
    const lunar = calendar.getLunarCalendar();
    lines.push(`${y} ${m} ${d} ${lunar.year} ${lunar.month} ${lunar.day} ${lunar.intercalation ? 1 : 0}`);
}
fs.writeFileSync(output, lines.join("\n") + "\n");
