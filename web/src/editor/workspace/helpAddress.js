// The product's online help page, unless the translation gives another.
export const HELP_URL = 'https://www.tornwel.com/folvaren/help';

export const helpAddress = (t) => t('toolbar.help.url', HELP_URL);
