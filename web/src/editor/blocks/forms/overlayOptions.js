// The choices of the image and video forms' select fields.

export function positionOptions(t) {
  return [
    { label: t('overlay.position.top-left', 'Top left'), value: 'tl' },
    { label: t('overlay.position.top-right', 'Top right'), value: 'tr' },
    { label: t('overlay.position.bottom-left', 'Bottom left'), value: 'bl' },
    { label: t('overlay.position.bottom-right', 'Bottom right'), value: 'br' },
  ];
}

export function overlayTypeOptions(t) {
  return [
    { label: t('overlay.type.title', 'Title'), value: 'centred_title' },
    { label: t('overlay.type.title-screen', 'Title with screen'), value: 'centred_title_screen' },
    { label: t('overlay.type.text-screen', 'Text screen'), value: 'text_screen' },
  ];
}

export function imageTypeOptions(t) {
  return [
    { label: t('block.image.parallax', '3D scroll'), value: 'parallax' },
    { label: t('block.image.fixed-height', 'Fixed height'), value: 'fixed' },
    { label: t('block.image.normal', 'Normal'), value: 'normal' },
  ];
}

// Centred titles sit in the middle: the corner does not apply to them.
export function positionApplies(screenType) {
  return screenType !== 'centred_title' && screenType !== 'centred_title_screen';
}
