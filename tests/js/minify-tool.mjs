// Where the built minify tool is: FOLVAREN_MINIFY, or the default build folder.
import { existsSync } from 'node:fs';

export function minifyTool() {
  const tool = process.env.FOLVAREN_MINIFY || new URL('../../build/bench/folvaren-minify', import.meta.url).pathname;
  if (!existsSync(tool)) throw new Error(`minify tool not built: ${tool} (build the project first)`);
  return tool;
}
