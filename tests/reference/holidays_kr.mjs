// Writes the official public holidays of @hyunbinseo/holidays-kr (every year
// it holds, 2018 to 2027, from the government's yearly almanac
// announcements), one line a day, in date order:
//   year month day name[,name]
// Usage: node tests/reference/holidays_kr.mjs OUTPUT
import { writeFileSync } from "node:fs";

let years;
try {
    years = await import("@hyunbinseo/holidays-kr/all");
} catch (error) {
    console.error("@hyunbinseo/holidays-kr is not installed: run 'bash scripts/install-deps.sh --reference-data'");
    process.exit(1);
}

const [output] = process.argv.slice(2);
if (!output) {
    console.error("usage: node holidays_kr.mjs OUTPUT");
    process.exit(2);
}

const lines = [];
for (const holidays of Object.values(years)) {
    for (const [date, names] of Object.entries(holidays)) {
        const [y, m, d] = date.split("-").map(Number);
        lines.push({ key: date, text: `${y} ${m} ${d} ${names.join(",")}` });
    }
}
lines.sort((a, b) => a.key.localeCompare(b.key));
writeFileSync(output, lines.map((line) => line.text).join("\n") + "\n");
