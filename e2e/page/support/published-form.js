// The form in which test pages reach the browser. With FOLVAREN_MINIFY set to
// the built minify tool, every page goes through the publishing writer first,
// so the run-time tests also prove the minified scripts and style sheets.
import { execFileSync } from 'node:child_process';

export function publishedForm(html) {
  const tool = process.env.FOLVAREN_MINIFY;
  if (!tool) return html;
  return execFileSync(tool, ['--html'], { input: html, maxBuffer: 1 << 26 }).toString('utf8');
}
