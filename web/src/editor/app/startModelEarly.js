import equal from 'fast-deep-equal';
import { blocks as shippedBlocks } from '../../../../config/app-config.json';
import { buildConfigValue, PRODUCTION_ENV } from '../config/configValue.js';
import { modelInitRequest } from '../worker/modelInit.js';
import { fetchTemplates, templateNames } from './templates.js';
import { log } from '../../shared/log.js';

// The entry's part of the model's start: fetches the template set for the
// shipped block types at once, and as soon as the configuration (the shell's
// answer `configAnswer`) is in, has `prestarted` (see
// worker/prestartModel.js) hand the model its init request and the set (a
// set fetched again when the configuration names other block types), while
// the editor's code still loads. When any of it fails, the editor starts the
// model itself as it draws. `typeRegistry`: the block types (the entry's).
export async function startModelEarly(prestarted, configAnswer, openTemplate, typeRegistry, blocks = shippedBlocks) {
  const expected = templateNames(blocks, typeRegistry);
  const expectedSet = fetchTemplates(openTemplate, expected);
  expectedSet.catch(() => {});
  try {
    const config = buildConfigValue(await configAnswer, PRODUCTION_ENV);
    const names = templateNames(config.blockType, typeRegistry);
    const templates = await (equal(names, expected) ? expectedSet : fetchTemplates(openTemplate, names));
    prestarted.start(modelInitRequest(config), templates);
  } catch (error) {
    log.debug('The model starts with the editor:', error);
  }
}
