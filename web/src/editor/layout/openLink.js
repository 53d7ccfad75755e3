import { openPath, openUrl, revealItemInDir } from '../../platform/opener.js';

const ADDRESS_SCHEMES = ['http://', 'https://', 'file://'];

// How an address is opened: "url" with its default program, "path" for a
// published page opened in its default program, "reveal" for any other path
// shown selected in the file manager.
export function linkKind(address) {
  const text = String(address ?? '');
  const lower = text.toLowerCase();
  if (ADDRESS_SCHEMES.some((scheme) => lower.startsWith(scheme))) return 'url';
  if (lower.endsWith('.html')) return 'path';
  return 'reveal';
}

const platformOpener = { openUrl, openPath, revealItemInDir };

// Opens the address as linkKind says; a failure is logged only.
export async function openAddress(address, opener = platformOpener) {
  const kind = linkKind(address);
  try {
    if (kind === 'url') await opener.openUrl(address);
    else if (kind === 'path') await opener.openPath(address);
    else await opener.revealItemInDir(address);
  } catch (error) {
    console.error('Error opening link:', error);
  }
}

// A click handler that keeps the click from doing its own thing and opens
// the address instead.
export function openLink(address, opener = platformOpener) {
  return (event) => {
    event?.preventDefault?.();
    return openAddress(address, opener);
  };
}
