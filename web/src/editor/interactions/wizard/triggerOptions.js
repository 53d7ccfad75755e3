// The page elements a trigger of the given type can start from: headings and
// other elements for a scroll trigger, links for a click trigger.
import { TriggerTypes } from '../../../model/pagedef/index.js';

const isLink = (anchor) => anchor?.tagName === 'a';

export function triggerOptions(pageAnchors, type) {
  const wanted = type === TriggerTypes.click ? isLink : (anchor) => !isLink(anchor);
  return (Array.isArray(pageAnchors) ? pageAnchors : [])
    .filter((anchor) => anchor && wanted(anchor))
    .map((anchor) => ({ label: anchor.label, value: anchor.id }));
}
